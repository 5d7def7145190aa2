/*
 * Keeps a key and certificate pair on disk, making both anew unless the stored pair passes every
 * check. A new certificate is built in memory around a fresh key and signed by that same key. Only
 * then are the files replaced, key first, each through its own temporary file. OpenSSL objects and
 * streams are held by owning pointers, so the early returns free them.
 */
#include "gameserver/TlsCertificate.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "gameserver/ServerLog.h"

namespace gameserver {
namespace {

struct KeyFree { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
struct CertFree { void operator()(X509* c) const { X509_free(c); } };
struct FileClose { void operator()(FILE* f) const { if (f) std::fclose(f); } };
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;
using FilePtr = std::unique_ptr<FILE, FileClose>;

// Ten years of 365 days, 315360000 seconds; leap days are not counted, so the end falls a few days
// short of ten calendar years.
constexpr long kValiditySeconds = 10L * 365 * 24 * 60 * 60;

bool existingPairUsable(const std::string& certFile, const std::string& keyFile) {
  FilePtr cf(std::fopen(certFile.c_str(), "r"));
  FilePtr kf(std::fopen(keyFile.c_str(), "r"));
  if (!cf || !kf) return false;
  CertPtr cert(PEM_read_X509(cf.get(), nullptr, nullptr, nullptr));
  KeyPtr key(PEM_read_PrivateKey(kf.get(), nullptr, nullptr, nullptr));
  if (!cert || !key) return false;
  // Each file is replaced atomically but the two are not replaced together, so a stop between the
  // writes can leave a new key beside an old certificate. This check catches that pair and both
  // are made again.
  if (X509_check_private_key(cert.get(), key.get()) != 1) return false;
  // Renew a day before the end rather than serve an expired certificate.
  if (X509_cmp_time(X509_get0_notAfter(cert.get()), nullptr) <= 0) return false;
  time_t tomorrow = time(nullptr) + 24 * 60 * 60;
  // The comparison gives 0 for a time it cannot read, so testing for <= 0 also turns down a
  // malformed end date.
  if (X509_cmp_time(X509_get0_notAfter(cert.get()), &tomorrow) <= 0) return false;
  // Keep the key private even if something loosened its mode.
  ::chmod(keyFile.c_str(), 0600);
  return true;
}

bool addExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is passed as both issuer and subject because it signs itself; the key
  // identifier extensions take their values from it.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  // The certificate stores its own copy, so ext is freed here whether or not the call worked.
  // Position -1 appends.
  bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

CertPtr makeCertificate(EVP_PKEY* key) {
  CertPtr cert(X509_new());
  if (!cert) return nullptr;
  // Versions are numbered from zero: 2 means X.509 v3, the version that allows extensions.
  if (X509_set_version(cert.get(), 2) != 1) return nullptr;
  unsigned char serial[16];
  if (RAND_bytes(serial, sizeof serial) != 1) return nullptr;
  serial[0] &= 0x7f;  // a positive serial number
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  if (!bn) return nullptr;
  bool serialOk = BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get())) != nullptr;
  BN_free(bn);
  if (!serialOk) return nullptr;
  // Starting an hour in the past lets a client whose clock runs a little slow accept a new
  // certificate.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60 * 60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValiditySeconds);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Local game server"), -1, -1,
                             0);
  // The name is copied as it stands, so both entries must be in place first. It still belongs to
  // the certificate and is not freed here.
  if (X509_set_issuer_name(cert.get(), name) != 1) return nullptr;
  if (X509_set_pubkey(cert.get(), key) != 1) return nullptr;
  // Order matters: the subject key identifier is a hash of the public key set above, and the
  // authority key identifier then copies it from this same certificate.
  if (!addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") ||
      !addExtension(cert.get(), NID_ext_key_usage, "serverAuth") ||
      !addExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1") ||
      !addExtension(cert.get(), NID_subject_key_identifier, "hash") ||
      !addExtension(cert.get(), NID_authority_key_identifier, "keyid:always")) {
    return nullptr;
  }
  // Signing comes last because the signature covers all the fields set before. It returns the
  // signature's length, so 0 means failure.
  if (X509_sign(cert.get(), key, EVP_sha256()) == 0) return nullptr;
  return cert;
}

// Writes through a temporary file and a rename, so a crash never leaves half
// a key or certificate behind.
template <typename Writer>
bool writeFileAtomically(const std::string& path, mode_t mode, Writer write) {
  // Kept beside the target, because a rename is atomic only within one file system.
  std::string temp = path + ".tmp";
  ::unlink(temp.c_str());
  // With any leftover removed, O_EXCL insists on a new file, so an old one's mode or link is never
  // reused. The umask can narrow the mode given here, hence the fchmod after it.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  ::fchmod(fd, mode);
  // From here the stream owns the descriptor and closes it; only when fdopen fails must it be
  // closed by hand.
  FilePtr file(::fdopen(fd, "w"));
  if (!file) {
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // fflush moves the stream's buffer to the kernel before fsync forces it to disk. The rename
  // waits for both, so the final name never points to unwritten data.
  bool ok = write(file.get()) && std::fflush(file.get()) == 0 && ::fsync(fd) == 0;
  file.reset();
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool TlsCertificate::ensure(const std::string& certFile, const std::string& keyFile) {
  if (existingPairUsable(certFile, keyFile)) return true;

  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) {
    ServerLog::error("could not generate the TLS key");
    return false;
  }
  CertPtr cert = makeCertificate(key.get());
  if (!cert) {
    ServerLog::error("could not make the TLS certificate");
    return false;
  }
  bool keyWritten = writeFileAtomically(keyFile, 0600, [&](FILE* f) {
    return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
  });
  // Skipped when the key was not written, which leaves the old certificate in place. Clients need
  // to read this file, hence the wider mode.
  bool certWritten = keyWritten && writeFileAtomically(certFile, 0644, [&](FILE* f) {
    return PEM_write_X509(f, cert.get()) == 1;
  });
  if (!certWritten) {
    ServerLog::error("could not write the TLS certificate or key to the data folder");
    return false;
  }
  ServerLog::info("made a new self-signed TLS certificate for localhost");
  return true;
}

}  // namespace gameserver
