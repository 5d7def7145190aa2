// The client's start-up as the loading scene runs it, without the screens:
// schema check done by the caller, then sign-up when no user id is stored,
// login, the first introduction report after a sign-up, the replay of the
// stored calls, and the start-up snapshot loaded into the stores. Failed
// steps are retried after 0.5 s; a network error on sign-up or login is
// retried the same way (the player's tap on the error pop-up). Once the
// snapshot is in, the stored calls the run was asked for are made.
//
// Every step is reported on standard output (ClientReport).
#pragma once

#include <cstdint>
#include <string>

#include "e2e/client/ClientOptions.h"
#include "engine/scene/Component.h"

namespace game {
class ApiRequest;
}

namespace game::e2e {

class StartUpDriver : public engine::Behaviour {
 public:
  void configure(const ClientOptions& options) { options_ = options; }

  void awake() override;
  void start() override;

  // Whether the run has reached the ending it was asked for.
  bool finished() const;

 private:
  void startLoginOrSignUp();
  void doSignUp();
  void onSignUpFinished(bool networkError, const std::string& response);
  void doLogin();
  void onLoginFinished(bool networkError, const std::string& response);
  void onAllStoredApiCallsDone();
  void doAppStartApiCall();
  void onAppStartFinished(bool error, const std::string& response, std::int32_t storedCallID);
  void makeStoredCalls();
  // Nothing queued, no stored-call chain, no re-login, no transfer open.
  bool idle() const;

  ClientOptions options_;
  ApiRequest* api_ = nullptr;
  bool needsToSendSignUpTutorialCall_ = false;
  bool waitingForReplay_ = false;
  bool storedCallsMade_ = false;
  double storedCallsMadeAt_ = 0.0;
};

}  // namespace game::e2e
