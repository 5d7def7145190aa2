// A shared list of "who:what" entries that the test behaviours append to, so
// a test can compare the exact order of engine calls.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace scenetest {

using CallLog = std::vector<std::string>;

// Records every lifecycle call as "<name>:<call>".
class Recorder : public engine::Behaviour {
 public:
  explicit Recorder(CallLog& log) : log_(&log) {}
  ~Recorder() override { log_->push_back(label() + ":~"); }

  void awake() override { log_->push_back(label() + ":awake"); }
  void onEnable() override { log_->push_back(label() + ":enable"); }
  void onDisable() override { log_->push_back(label() + ":disable"); }
  void start() override { log_->push_back(label() + ":start(" + std::to_string(field) + ")"); }
  void update(float) override {
    log_->push_back(label() + ":update");
    if (onUpdate) onUpdate();
  }
  void onDestroy() override { log_->push_back(label() + ":destroy"); }
  void onApplicationPause(bool paused) override { log_->push_back(label() + (paused ? ":pause" : ":resume")); }
  void onApplicationQuit() override { log_->push_back(label() + ":quit"); }

  int field = 0;
  std::function<void()> onUpdate;

 private:
  std::string label() const { return gameObject().name(); }
  CallLog* log_;
};

}  // namespace scenetest
