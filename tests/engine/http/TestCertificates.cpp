/*
 * Makes a throwaway CA and a server certificate signed by it, and writes them as PEM files into a
 * temporary directory that lasts as long as the object. The constructor passes failures along as
 * null pointers and sets ok_ only when all three files were written. The CA's private key never
 * reaches the disk.
 */
#include "TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <random>

namespace testsupport {

namespace {

// Returns null on failure; the caller frees the key.
EVP_PKEY* makeKey() { return EVP_EC_gen("P-256"); }

bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Some extensions are derived from the issuer or subject, so both are supplied. For a
  // self-signed certificate they are the same.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  // X509_add_ext stores a copy, so this one is freed whether or not adding it worked.
  X509_EXTENSION_free(ext);
  return ok;
}

// A null issuer makes the certificate self-signed: it names itself as issuer and is signed with
// its own key. The caller owns the result, which is null on failure.
X509* makeCert(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey, bool isCa) {
  X509* cert = X509_new();
  // The field counts from zero, so 2 means X.509 version 3, which extensions require.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  // Valid from an hour ago until a day ahead, so a slight clock difference does no harm.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24L * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer ? issuer : cert;
  bool ok = true;
  if (isCa) {
    ok = ok && addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
    ok = ok && addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    ok = ok && addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
    ok = ok && addExtension(cert, signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    ok = ok && addExtension(cert, signer, NID_ext_key_usage, "serverAuth");
  }
  // Signing comes last because the signature covers all the fields and extensions set above. It
  // returns the signature's length, hence the test for more than zero.
  ok = ok && X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) > 0;
  if (!ok) {
    X509_free(cert);
    return nullptr;
  }
  return cert;
}

bool writeCert(const std::filesystem::path& path, X509* cert) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  const bool ok = PEM_write_X509(f, cert) == 1;
  std::fclose(f);
  return ok;
}

bool writeKey(const std::filesystem::path& path, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  // No cipher is given, so the key is written unencrypted and the server can load it without a
  // passphrase.
  const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  std::fclose(f);
  return ok;
}

}  // namespace

TestCertificates::TestCertificates(const std::string& commonName) {
  std::random_device rd;
  // Two random numbers keep test processes running side by side out of each other's directories.
  dir_ = std::filesystem::temp_directory_path() / ("http-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) return;

  EVP_PKEY* caKey = makeKey();
  EVP_PKEY* serverKey = makeKey();
  X509* ca = caKey ? makeCert(caKey, commonName.c_str(), 1, nullptr, nullptr, true) : nullptr;
  X509* server = (ca && serverKey) ? makeCert(serverKey, "localhost", 2, ca, caKey, false) : nullptr;
  ok_ = server && writeCert(dir_ / "ca.pem", ca) && writeCert(dir_ / "server.pem", server) &&
        writeKey(dir_ / "server.key", serverKey);
  // These free functions accept null, so one clean-up path serves each point of failure.
  X509_free(server);
  X509_free(ca);
  EVP_PKEY_free(serverKey);
  EVP_PKEY_free(caKey);
}

TestCertificates::~TestCertificates() {
  std::error_code ec;
  // The error_code overload is used so that a failed removal doesn't throw out of the destructor.
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace testsupport
