// The request signature of the game's protocol: the api key is the MD5 of the
// call-time text followed by the build's salt, as 32 lowercase hex digits.
#pragma once

#include <string>

namespace gameserver {

class RequestSignature {
 public:
  static std::string apiKey(const std::string& callTime, const std::string& salt);
  // The call time must be a decimal number (1 to 20 digits) and the key its
  // exact lowercase digest.
  static bool verify(const std::string& callTime, const std::string& apiKey,
                     const std::string& salt);
};

}  // namespace gameserver
