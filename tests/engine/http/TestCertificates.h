// Certificates made at run time for the loopback TLS tests: a test CA and a
// server certificate it signed for localhost and 127.0.0.1, written as PEM
// files into a fresh temporary folder that is removed again.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class TestCertificates {
 public:
  // commonName tells two authorities apart in failure messages.
  explicit TestCertificates(const std::string& commonName = "Test CA");
  ~TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  bool ok() const { return ok_; }
  std::string caFile() const { return (dir_ / "ca.pem").string(); }
  std::string certFile() const { return (dir_ / "server.pem").string(); }
  std::string keyFile() const { return (dir_ / "server.key").string(); }

 private:
  std::filesystem::path dir_;
  bool ok_ = false;
};

}  // namespace testsupport
