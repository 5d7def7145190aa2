/*
 * Exercises the pop-up host: one frame with an overlay behind it, in which a single content at a
 * time is shown by its type name. Showing looks up a template, closes the open content, builds the
 * new one under the frame and returns it. Closing hides the frame and the overlay and raises the
 * closed event. Taps go the other way: the host tells the content through IPopUpEvents, and the
 * content may close the pop-up from inside that call. The tests count closed events and log those
 * calls to check order and number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/IPopUpEvents.h"
#include "shell/PopUpLoadingNetworkError.h"
#include "PopUpFixture.h"

namespace game::testing {
namespace {

// A content that records what the host tells it (into a log that outlives
// it) and can be told to close itself from its handlers.
class RecordingContent : public engine::Behaviour, public IPopUpEvents {
 public:
  void onOverlayClicked() override {
    calls->push_back("overlay");
    // The content closes the host while the host is still in the middle of telling it about the
    // click, so the host must cope with its content going away during the call.
    if (closeOnOverlay) PopUpController::find()->closePopUp();
  }
  void onCloseButtonClicked() override {
    calls->push_back("close");
    if (closeOnClose) PopUpController::find()->closePopUp();
  }
  // Belongs to the fixture, so the log can be read after the content is destroyed. It must be set
  // before the first click.
  std::vector<std::string>* calls = nullptr;
  bool closeOnOverlay = false;
  bool closeOnClose = false;
  // -1 stands for not filled in; the template stores the count of closed events here when the
  // content is built.
  int closedEventsWhenBuilt = -1;
};

class PopUpHostTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    subscription = PopUpController::eventOnPopUpClosed().subscribe([this] { ++closedEvents; });
    for (const char* name : {"First", "Second"}) {
      // Type names are looked up below Prefabs/PopUp/, so showPopUp("First") runs this function.
      // It captures the fixture and so must not be run once the fixture is gone.
      engine::Templates::registerTemplate(std::string("Prefabs/PopUp/") + name,
                                          [this](engine::Scene& s, engine::GameObject* parent) {
                                            engine::GameObject* root = s.createObject("Content", parent);
                                            auto* content = root->addComponent<RecordingContent>();
                                            // Taken at the moment of building, so a test can later
                                            // tell whether the previous pop-up had already been
                                            // announced as closed.
                                            content->closedEventsWhenBuilt = closedEvents;
                                            content->calls = &calls;
                                            return root;
                                          });
    }
  }

  RecordingContent* show(const std::string& name) { return host->showPopUp<RecordingContent>(name); }
  bool overlayShown() const { return host->overlay->activeSelf(); }
  bool frameShown() const { return host->main->activeSelf(); }

  int closedEvents = 0;
  std::vector<std::string> calls;
  engine::Subscription subscription;
};

struct SizeCase {
  float width, height;
  float expectedWidth, expectedHeight;
};

class PopUpSizeTest : public PopUpTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PopUpSizeTest, FrameNeverFallsBelowTheMinimumSize) {
  const SizeCase c = GetParam();
  host->setupPopUp(c.width, c.height, "Title", engine::Color::white(), engine::Color::white(), engine::Color::white(),
                   true, true);
  EXPECT_FLOAT_EQ(host->popUpSize().x, c.expectedWidth);
  EXPECT_FLOAT_EQ(host->popUpSize().y, c.expectedHeight);
}

// Each side is raised to its own minimum, 820 wide and 641 high, independently of the other:
// 900x500 becomes 900x641 and 500x900 becomes 820x900.
INSTANTIATE_TEST_SUITE_P(SizeTable, PopUpSizeTest,
                         ::testing::Values(SizeCase{0, 0, 820, 641}, SizeCase{1102, 785, 1102, 785},
                                           SizeCase{900, 500, 900, 641}, SizeCase{500, 900, 820, 900},
                                           SizeCase{820, 641, 820, 641}));

TEST_F(PopUpTest, SizeBelowTheMinimumIsKeptExactlyAfterSetup) {
  host->setupPopUp(0, 0, "Title", engine::Color::white(), engine::Color::white(), engine::Color::white(), true, true);
  // This call skips the minimum and has to come after setupPopUp, which would raise 730x470 to
  // 820x641.
  host->setupSizeLowerThanMinimum(730, 470);
  EXPECT_FLOAT_EQ(host->popUpSize().x, 730);
  EXPECT_FLOAT_EQ(host->popUpSize().y, 470);
}

TEST_F(PopUpTest, SetupColoursTheFrameAndSwitchesHighlightAndCloseButton) {
  // Three different colours, so that two of them swapped would be noticed.
  const engine::Color bg = engine::Color::rgba8(1, 2, 3), head = engine::Color::rgba8(4, 5, 6),
                      close = engine::Color::rgba8(7, 8, 9);
  host->setupPopUp(0, 0, "Hello", bg, head, close, false, true);
  EXPECT_EQ(host->background->color(), bg);
  EXPECT_EQ(host->headImage->color(), head);
  EXPECT_EQ(host->closeImage->color(), close);
  EXPECT_EQ(host->headText->text(), "Hello");
  EXPECT_FALSE(host->backgroundBottomDarkHighlight->gameObject().activeSelf());
  EXPECT_TRUE(host->close->activeSelf());

  // The same frame serves one pop-up after another, so the second call has to undo what the first
  // one switched: the highlight comes back and the close button goes.
  host->setupPopUp(0, 0, "Hello", bg, head, close, true, false);
  EXPECT_TRUE(host->backgroundBottomDarkHighlight->gameObject().activeSelf());
  EXPECT_FALSE(host->close->activeSelf());
}

// The frames of the shell's own pop-ups as their contents set them up.
struct ContentFrameCase {
  const char* type;
  float width, height;
  bool highlight, closeButton;
  engine::Vec2 backgroundSizeDelta;
  const char* titleKey;
};

class PopUpContentFrameTest : public PopUpTest, public ::testing::WithParamInterface<ContentFrameCase> {};

TEST_P(PopUpContentFrameTest, ContentSetsUpItsFrameBeforeItsFirstFrame) {
  const ContentFrameCase c = GetParam();
  // The loading scene's own pop-up, registered with the scenes.
  PopUpLoadingNetworkError::registerTemplate();
  ASSERT_NE(host->showPopUp(c.type), nullptr);
  // One frame is enough for the content to have set up the frame; no test code calls setupPopUp
  // here.
  stepFrame();
  EXPECT_FLOAT_EQ(host->popUpSize().x, c.width);
  EXPECT_FLOAT_EQ(host->popUpSize().y, c.height);
  EXPECT_EQ(host->background->color(), GlobalConstants::getColorByHtml("#d2d2d2"));
  EXPECT_EQ(host->headImage->color(), GlobalConstants::getColorByHtml("#3A6E89"));
  EXPECT_EQ(host->closeImage->color(), GlobalConstants::getColorByHtml("#2C5165"));
  EXPECT_EQ(host->backgroundBottomDarkHighlight->gameObject().activeSelf(), c.highlight);
  EXPECT_EQ(host->close->activeSelf(), c.closeButton);
  EXPECT_EQ(host->background->rectTransform().sizeDelta(), c.backgroundSizeDelta);
  EXPECT_EQ(host->headText->text(), t(c.titleKey));
}

// Username and LoadingNetworkError are smaller than the usual minimum of 820x641 and must keep
// their exact sizes. The network error is the one without a close button.
INSTANTIATE_TEST_SUITE_P(ShellPopUps, PopUpContentFrameTest,
                         ::testing::Values(ContentFrameCase{"Settings", 848, 685, true, true, {0, 0}, "popup_settings_title"},
                                           ContentFrameCase{"Username", 780, 470, false, true, {-4, -4},
                                                            "popup_username_title"},
                                           ContentFrameCase{"LoadingNetworkError", 730, 470, true, false, {0, 0},
                                                            "popup_loadingnetworkerror_title"}));

TEST_F(PopUpHostTest, ShowingBuildsTheContentUnderTheFrameAndShowsOverlay) {
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(frameShown());
  EXPECT_EQ(host->currentPopUpName(), "");

  RecordingContent* content = show("First");
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(overlayShown());
  EXPECT_TRUE(frameShown());
  EXPECT_EQ(host->currentPopUpName(), "First");
  // The current pop-up is the content's object and not the frame around it.
  EXPECT_EQ(host->currentPopUp(), &content->gameObject());
  EXPECT_EQ(content->gameObject().parent(), host->content.get());
  EXPECT_TRUE(host->isPopUpTypeOpen("First"));
  // Type names are compared with upper and lower case kept apart.
  EXPECT_FALSE(host->isPopUpTypeOpen("first"));
  EXPECT_EQ(closedEvents, 0);
}

TEST_F(PopUpHostTest, ShowingWhileOpenClosesTheOldOneOnceBeforeTheNewExists) {
  RecordingContent* first = show("First");
  const engine::Handle<engine::GameObject> firstObject = first->gameObject().handle();
  RecordingContent* second = show("Second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(closedEvents, 1);
  // The new content saw one closed event while it was being built, so the old one had been closed
  // and announced before it existed.
  EXPECT_EQ(second->closedEventsWhenBuilt, 1);
  // The old content is given up inside the call and really gone a frame later. The overlay stays
  // on, as another pop-up is open.
  EXPECT_TRUE(firstObject.destroyingOrGone());
  EXPECT_EQ(host->currentPopUpName(), "Second");
  EXPECT_FALSE(host->isPopUpTypeOpen("First"));
  stepFrame();
  EXPECT_FALSE(firstObject);
  EXPECT_TRUE(overlayShown());
}

TEST_F(PopUpHostTest, ClosingHidesEverythingAndRaisesTheEventEvenWhenNothingIsOpen) {
  show("First");
  host->closePopUp();
  EXPECT_EQ(closedEvents, 1);
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(frameShown());
  EXPECT_EQ(host->currentPopUp(), nullptr);
  EXPECT_EQ(host->currentPopUpName(), "");
  EXPECT_FALSE(host->isPopUpTypeOpen("First"));

  // Closing with nothing open still raises the event, so listeners may hear it without a pop-up
  // having been shown.
  host->closePopUp();
  EXPECT_EQ(closedEvents, 2);
}

TEST_F(PopUpHostTest, UnknownTypeLeavesTheOpenPopUpAlone) {
  RecordingContent* first = show("First");
  // The type is checked before anything is closed. If the old pop-up were closed first, a wrong
  // name would leave the player with none.
  EXPECT_EQ(host->showPopUp("NoSuchType"), nullptr);
  EXPECT_EQ(closedEvents, 0);
  EXPECT_EQ(host->currentPopUpName(), "First");
  EXPECT_EQ(host->currentPopUp(), &first->gameObject());
}

TEST_F(PopUpHostTest, CloseButtonAlwaysClosesAndTheContentHearsItFirst) {
  show("First");
  // A frame is stepped before the tap, so the new content and its frame are in place when it
  // lands.
  stepFrame();
  engine::test::tap(*host->close.get());
  // This content does nothing but log the click, so the host itself does the closing, after
  // telling the content.
  EXPECT_EQ(calls, std::vector<std::string>{"close"});
  EXPECT_EQ(closedEvents, 1);
  EXPECT_EQ(host->currentPopUp(), nullptr);
  EXPECT_FALSE(overlayShown());
}

TEST_F(PopUpHostTest, ContentClosingItselfOnTheCloseButtonIsAnnouncedOnce) {
  RecordingContent* content = show("First");
  content->closeOnClose = true;
  // Inside this call the content closes the pop-up itself. Since each closePopUp raises the event,
  // even with nothing open, the host must notice that and not close a second time.
  host->onCloseButtonClicked();
  EXPECT_EQ(closedEvents, 1);
  EXPECT_EQ(host->currentPopUp(), nullptr);
}

TEST_F(PopUpHostTest, OverlayClosesOnlyWhenTheContentCloses) {
  RecordingContent* content = show("First");
  stepFrame();
  engine::test::tapAt({20, 20});  // the overlay, far from the frame
  EXPECT_EQ(calls, std::vector<std::string>{"overlay"});
  EXPECT_EQ(closedEvents, 0);
  EXPECT_TRUE(host->isPopUpTypeOpen("First"));

  // A tap on the overlay merely informs the content; the same tap closes the pop-up once the
  // content chooses to do so.
  content->closeOnOverlay = true;
  engine::test::tapAt({20, 20});
  EXPECT_EQ(closedEvents, 1);
  EXPECT_FALSE(host->isPopUpTypeOpen("First"));
}

TEST_F(PopUpHostTest, TapsInsideTheFrameDoNotReachTheOverlay) {
  show("First");
  stepFrame();
  // The frame's background takes the tap, so the overlay behind it gets nothing and the log stays
  // empty.
  engine::test::tap(host->background->gameObject());
  EXPECT_TRUE(calls.empty());
}

TEST_F(PopUpHostTest, FindLocatesTheHostByItsTag) {
  // Contents reach their host this way, so the host's object has to carry this tag.
  EXPECT_EQ(PopUpController::find(), host);
  EXPECT_EQ(host->gameObject().tag(), GlobalConstants::TAG_POPUP);
}

}  // namespace
}  // namespace game::testing
