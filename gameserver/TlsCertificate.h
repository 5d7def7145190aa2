// The server's self-signed TLS certificate. Made on first start (an EC P-256
// key, valid for localhost and 127.0.0.1) and kept in the data folder; later
// starts reuse it, so a client's CA-file setting stays valid.
#pragma once

#include <string>

namespace gameserver {

class TlsCertificate {
 public:
  // Reuses certFile and keyFile when both load, belong together and the
  // certificate is still valid; otherwise makes new ones. The key file gets
  // mode 0600. False (with a log line) when neither works.
  static bool ensure(const std::string& certFile, const std::string& keyFile);
};

}  // namespace gameserver
