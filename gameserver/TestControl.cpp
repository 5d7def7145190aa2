/*
 * Keeps queued faults and request counters, keyed by normalised path and guarded by one mutex.
 * Faults wait until takeFault hands them out, one call at a time; counters grow until
 * resetCounters, which leaves queued faults alone. The mutex is not recursive, so a method that
 * holds it must not call another that locks.
 */
#include "gameserver/TestControl.h"

#include <nlohmann/json.hpp>

namespace gameserver {

std::string TestControl::normalisePath(const std::string& path) {
  // Cutting three characters keeps the second slash, so "/v1/login" becomes "/login"; "/v1" alone
  // and "/v10/login" pass unchanged.
  if (path.rfind("/v1/", 0) == 0) return path.substr(3);
  return path;
}

void TestControl::addFault(const std::string& path, const Fault& fault) {
  if (fault.count <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  faults_[normalisePath(path)].push_back(fault);
}

std::optional<Fault> TestControl::takeFault(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = faults_.find(normalisePath(path));
  if (it == faults_.end() || it->second.empty()) return std::nullopt;
  Fault& front = it->second.front();
  Fault taken = front;
  // The caller gets a copy good for one call while the queued entry counts down. A fault with
  // count 3 is handed out three times before the next in the queue takes its place.
  taken.count = 1;
  if (--front.count <= 0) it->second.pop_front();
  if (it->second.empty()) faults_.erase(it);
  return taken;
}

void TestControl::clearFaults() {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.clear();
}

void TestControl::countRequest(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++requests_[normalisePath(path)];
}

void TestControl::countSuccess(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++successes_[normalisePath(path)];
}

void TestControl::countRepeat(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++repeats_[normalisePath(path)];
}

void TestControl::countBadSignature() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++badSignatures_;
}

void TestControl::resetCounters() {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.clear();
  successes_.clear();
  repeats_.clear();
  badSignatures_ = 0;
}

// counts is one of this object's own maps, passed by reference and read only once the lock is
// held. Using find means that asking about an unknown path adds no zero entry to it.
std::uint64_t TestControl::countOf(const std::map<std::string, std::uint64_t>& counts,
                                   const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = counts.find(normalisePath(path));
  return it == counts.end() ? 0 : it->second;
}

std::uint64_t TestControl::requests(const std::string& path) const { return countOf(requests_, path); }

std::uint64_t TestControl::successes(const std::string& path) const { return countOf(successes_, path); }

std::uint64_t TestControl::repeats(const std::string& path) const { return countOf(repeats_, path); }

std::uint64_t TestControl::badSignatures() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return badSignatures_;
}

std::string TestControl::countersJson() const {
  // Held for the whole build, so the counters form one consistent snapshot.
  std::lock_guard<std::mutex> lock(mutex_);
  nlohmann::ordered_json out;
  // Starting from an explicit object makes an empty map print as {} rather than null.
  out["requests"] = nlohmann::ordered_json::object();
  for (const auto& [path, n] : requests_) out["requests"][path] = n;
  out["successes"] = nlohmann::ordered_json::object();
  for (const auto& [path, n] : successes_) out["successes"][path] = n;
  out["repeats"] = nlohmann::ordered_json::object();
  for (const auto& [path, n] : repeats_) out["repeats"][path] = n;
  out["badSignatures"] = badSignatures_;
  return out.dump();
}

}  // namespace gameserver
