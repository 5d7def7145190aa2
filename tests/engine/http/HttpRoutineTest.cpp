// A behaviour's routine waiting on an HTTP transfer through the frame's HTTP
// stage: the answer reaches it in the frame it arrives, and never once the
// behaviour's object was destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FakeHttpClient.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Steps = std::vector<std::string>;

// Sends one request and waits for its answer in a coroutine, logging each stage with the frame
// number.
class Fetcher : public Behaviour {
 public:
  Routine fetch(Steps* steps) {
    // Shared between the callback and the wait condition, so the callback never writes into a
    // coroutine frame that may be gone.
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    HttpRequest request;
    request.url = "https://game.test/v1/ping";
    // whileAlive ties the callback to this behaviour: once its object is destroyed, an answer no
    // longer reaches the lambda.
    HttpClient::current()->send(request, whileAlive([answer, steps](const HttpResponse& r) {
                                  *answer = r;
                                  steps->push_back("heard");
                                }));
    steps->push_back("sent@" + std::to_string(Time::frameCount()));
    auto arrived = [answer] { return answer->has_value(); };
    // The condition is checked again in later frames, until the callback has filled in the answer.
    co_await WaitUntil{arrived};
    steps->push_back("status " + std::to_string((*answer)->status) + "@" + std::to_string(Time::frameCount()));
  }
};

class HttpRoutine : public test::EngineFixture {
 protected:
  FakeHttpClient http;
  // Declared after http, so it is built around a live client and destroyed before it.
  ScopedHttpClient scoped{http};
  Steps steps;
};

TEST_F(HttpRoutine, ResumesInTheFrameTheAnswerArrives) {
  auto* f = scene().createObject("fetcher")->addComponent<Fetcher>();
  RoutineHandle r = f->startRoutine(f->fetch(&steps));
  stepFrames(2);
  // Two frames without an answer leave the routine waiting after its first entry.
  EXPECT_EQ(steps, (Steps{"sent@0"}));
  ASSERT_EQ(http.sentCount(), 1u);
  EXPECT_EQ(http.request(0).url, "https://game.test/v1/ping");
  ASSERT_TRUE(http.respondStatusToFirst(204));
  stepFrame();  // the HTTP stage runs before the routine pass
  // The answer was queued after frame 2. In frame 3 the callback logs "heard" first, then the
  // routine resumes, all without an extra frame of delay.
  EXPECT_EQ(steps, (Steps{"sent@0", "heard", "status 204@3"}));
  EXPECT_FALSE(r.running());
}

TEST_F(HttpRoutine, OwnerDestroyedMidTransferHearsNothing) {
  auto* f = scene().createObject("fetcher")->addComponent<Fetcher>();
  RoutineHandle r = f->startRoutine(f->fetch(&steps));
  stepFrame();
  f->gameObject().destroy();
  // Destroying the object ends the routine at once, before another frame runs.
  EXPECT_FALSE(r.running());
  // The transfer itself is still open and accepts an answer; it is then used up without a
  // callback, leaving nothing pending.
  ASSERT_TRUE(http.respondOkToFirst("{}"));
  stepFrames(3);
  EXPECT_EQ(steps, (Steps{"sent@0"}));
  EXPECT_EQ(scene().objectCount(), 0u);
  EXPECT_EQ(http.pending(), 0u);
}

}  // namespace
