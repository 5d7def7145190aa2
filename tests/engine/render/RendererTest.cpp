/*
 * Draws short command lists on a 100 by 80 offscreen renderer and checks chosen pixels of the
 * result. The drawing tests fill a DrawList and hand it to drawn(), which draws and then reads the
 * screen back; at() and near() compare the outcome with y counted up from the bottom row. SetUp
 * makes a fresh renderer for each test, so the text count and the picture re-upload checks start
 * without leftovers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::at;
using rendertest::near;
using rendertest::Rgba;

namespace {
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Left half red, right half green, 8x8.
std::shared_ptr<Picture> halves() {
  auto p = std::make_shared<Picture>(8, 8);
  Painter painter(*p);
  painter.fillRect({0, 0, 4, 8}, Color::rgba8(255, 0, 0));
  painter.fillRect({4, 0, 4, 8}, Color::rgba8(0, 255, 0));
  return p;
}

DrawQuad pictureQuad(std::shared_ptr<const Picture> pic, Rect local, Affine2 m = {}) {
  DrawQuad q;
  // The size is read before the move on the next line, which leaves pic null; in the other order
  // this would dereference a null pointer.
  q.source = Rect{0, 0, static_cast<float>(pic->width), static_cast<float>(pic->height)};
  q.picture = std::move(pic);
  q.local = local;
  q.transform = m;
  return q;
}

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = Renderer::createOffscreen(100, 80);
    ASSERT_NE(renderer, nullptr);
  }
  Picture drawn(const DrawList& list) {
    renderer->draw(list);
    return renderer->readPixels();
  }
  std::unique_ptr<Renderer> renderer;
};
}  // namespace

TEST_F(RendererTest, ClearsToTheBackgroundAndFillsSolidQuadsBottomUp) {
  DrawList list;
  list.background = Color::rgba8(0, 0, 255);
  DrawQuad q;
  q.local = {10, 5, 20, 10};  // screen pixels, origin bottom-left
  q.color = Color::rgba8(255, 0, 0);
  list.addQuad(q);
  const Picture p = drawn(list);
  ASSERT_EQ(p.width, 100);
  ASSERT_EQ(p.height, 80);
  EXPECT_TRUE(near(at(p, 15, 8), kRed)) << at(p, 15, 8);
  EXPECT_TRUE(near(at(p, 15, 20), kBlue)) << "above the quad";
  EXPECT_TRUE(near(at(p, 5, 8), kBlue)) << "left of the quad";
  // Counted from the top, the quad's rows 5 to 14 would be y 65 to 74 here, and (15, 70) would
  // come out red.
  EXPECT_TRUE(near(at(p, 15, 70), kBlue)) << "a top-left origin would put the quad here";
}

TEST_F(RendererTest, TexturedQuadsPlainMirroredAndTurned) {
  struct Case {
    const char* name;
    bool mirror;
    float rotation;  // degrees
    Rgba atLeft, atRight, atTop;
  };
  // The quad covers x 30 to 70 and y 30 to 50 when upright or half turned, and x 40 to 60 and y 20
  // to 60 after a quarter turn. So the side probes at x 35 and 65 miss it after a quarter turn,
  // and the top probe at (50, 55) misses it otherwise. A probe that hits is 15 pixels, or three
  // texels, from the seam between red and green.
  const Case cases[] = {
      {"plain", false, 0, kRed, kGreen, kBlack},
      {"mirrored", true, 0, kGreen, kRed, kBlack},
      // Turned a quarter counter-clockwise about its centre: the red half goes down, green up.
      {"turned", false, 90, kBlack, kBlack, kGreen},
      {"turned half", false, 180, kGreen, kRed, kBlack},
      {"turned three quarters", false, 270, kBlack, kBlack, kRed},
  };
  for (const Case& c : cases) {
    DrawList list;
    DrawQuad q = pictureQuad(halves(), {-20, -10, 40, 20}, Affine2::trs({50, 40}, c.rotation, {1, 1}, false));
    // A negative width walks the source backwards: the quad's left edge reads from column 8
    // downwards, so green comes first.
    if (c.mirror) q.source = {8, 0, -8, 8};
    list.addQuad(q);
    const Picture p = drawn(list);
    EXPECT_TRUE(near(at(p, 35, 40), c.atLeft, 8)) << c.name << " left " << at(p, 35, 40);
    EXPECT_TRUE(near(at(p, 65, 40), c.atRight, 8)) << c.name << " right " << at(p, 65, 40);
    EXPECT_TRUE(near(at(p, 50, 55), c.atTop, 8)) << c.name << " top " << at(p, 50, 55);
  }
}

// An upright picture drawn one texel per pixel copies its opaque stretches
// as blocks: stretches of every length, broken by clear and half-clear
// texels, must land texel for texel, mirrored or not.
TEST_F(RendererTest, UprightPictureLandsTexelForTexelWhateverItsAlphaPattern) {
  // 41 texels whose opaque stretches are 1, 2, 3, 4, 9, 5 and 9 long, parted by texels of alpha 0,
  // 128, 64, 1 and 254.
  const std::vector<int> alphas = {255, 0,   255, 255, 128, 255, 255, 255, 0,   255, 255, 255, 255, 64,
                                   255, 255, 255, 255, 255, 255, 255, 255, 255, 1,   254, 255, 255, 255,
                                   255, 255, 0,   0,   255, 255, 255, 255, 255, 255, 255, 255, 255};
  const int w = static_cast<int>(alphas.size()), h = 3;
  auto pic = std::make_shared<Picture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = pic->pixel(x, y);
      // Red marks the column and blue the row, so an opaque texel one place off differs by 6 or by
      // 100, beyond the tolerance of 1. The largest values, 240 and 200, still fit a byte.
      px[0] = static_cast<std::uint8_t>(x * 6);
      px[1] = 200;
      px[2] = static_cast<std::uint8_t>(y * 100);
      px[3] = static_cast<std::uint8_t>(alphas[static_cast<std::size_t>(x)]);
    }
  const Rgba background{0, 0, 200, 255};
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    DrawList list;
    list.background = Color::rgba8(0, 0, 200);
    DrawQuad q = pictureQuad(pic, {10, 20, static_cast<float>(w), static_cast<float>(h)});
    if (mirrored) q.source = {static_cast<float>(w), 0, -static_cast<float>(w), static_cast<float>(h)};
    list.addQuad(q);
    const Picture p = drawn(list);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int tx = mirrored ? w - 1 - x : x;
        const std::uint8_t* t = pic->pixel(tx, h - 1 - y);  // picture rows run top-down
        const int a = t[3];
        // Source over destination, rounded to nearest: alpha 255 gives exactly src and alpha 0
        // exactly dst. For texel column 4, with alpha 128, green becomes (200 * 128 + 127) / 255 =
        // 100 over a background green of 0.
        auto over = [a](int src, int dst) { return (src * a + dst * (255 - a) + 127) / 255; };
        const Rgba want{over(t[0], background.r), over(t[1], background.g), over(t[2], background.b), 255};
        ASSERT_TRUE(near(at(p, 10 + x, 20 + y), want, 1)) << x << "," << y << ": " << at(p, 10 + x, 20 + y);
      }
    EXPECT_TRUE(near(at(p, 9, 21), background, 0));
    EXPECT_TRUE(near(at(p, 10 + w, 21), background, 0));
  }
}

// Drawn a hair wider than its pixel size, a run of pixels counts as one
// texel each while its last pixel works out one texel short of the count;
// the copy must stay inside the picture (a read past the last texel of the
// last row shows under the address sanitizer), mirrored or not.
TEST_F(RendererTest, PictureAHairWiderThanItsPixelsStaysInsideIt) {
  auto pic = std::make_shared<Picture>(64, 4);
  Painter(*pic).fillRect({0, 0, 64, 4}, Color::rgba8(0, 0, 255));
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    DrawList list;
    // The quad spans x 10.49 to 74.81 and so covers the centres of 65 pixels, 10 to 74, with only
    // 64 texels. Pixel 74 maps to (74.5 - 10.49) * 64 / 64.32 = 63.7, inside the last texel, while
    // counting one texel per pixel from 0 would arrive at 64, one past the end.
    DrawQuad q = pictureQuad(pic, {10.49f, 10, 64.32f, 4});
    if (mirrored) q.source = {64, 0, -64, 4};
    list.addQuad(q);
    const Picture p = drawn(list);
    EXPECT_TRUE(near(at(p, 11, 12), kBlue)) << at(p, 11, 12);
    EXPECT_TRUE(near(at(p, 74, 12), kBlue)) << at(p, 74, 12);
    EXPECT_TRUE(near(at(p, 76, 12), kBlack)) << at(p, 76, 12);
  }
}

TEST_F(RendererTest, ColourMultipliesThePicture) {
  auto white = std::make_shared<Picture>(4, 4);
  Painter(*white).clear(Color::white());
  DrawList list;
  DrawQuad q = pictureQuad(white, {0, 0, 50, 40});
  // White times this colour is full green at half alpha; over the black background that leaves 255
  // * 0.5, about 128, while the screen's own alpha stays 255.
  q.color = Color{0, 1, 0, 0.5f};
  list.addQuad(q);
  EXPECT_TRUE(near(at(drawn(list), 10, 10), {0, 128, 0, 255}, 3));
}

TEST_F(RendererTest, ConcavePolygonLeavesItsNotchEmpty) {
  DrawList list;
  // A U shape with its notch at x 30 to 70, above y 30. A fill that treated the outline as convex
  // would colour (50, 50).
  list.addPolygon({{{10, 10}, {90, 10}, {90, 70}, {70, 70}, {70, 30}, {30, 30}, {30, 70}, {10, 70}},
                   Color::rgba8(255, 0, 0)});
  const Picture p = drawn(list);
  EXPECT_TRUE(near(at(p, 20, 50), kRed));
  EXPECT_TRUE(near(at(p, 80, 50), kRed));
  EXPECT_TRUE(near(at(p, 50, 20), kRed));
  EXPECT_TRUE(near(at(p, 50, 50), kBlack)) << "the notch";
}

TEST_F(RendererTest, ClipsNestAsIntersectionsAndPopsRestore) {
  DrawQuad full;
  full.local = {0, 0, 100, 80};
  full.color = Color::rgba8(255, 0, 0);
  DrawQuad fullGreen = full;
  fullGreen.color = Color::rgba8(0, 255, 0);
  DrawList list;
  list.pushClip({0, 0, 50, 80});
  list.pushClip({25, 0, 75, 40});  // intersection: x 25..50, y 0..40
  list.addQuad(full);
  list.popClip();
  list.popClip();
  list.popClip();  // one pop too many: ignored
  list.pushClip({90, 70, 5, 5});
  list.pushClip({0, 0, 10, 10});  // disjoint: nothing shows
  // Green would appear at (5, 5) if the second clip replaced the first, and at (92, 72) if it were
  // ignored.
  list.addQuad(fullGreen);
  list.popClip();
  list.popClip();
  const Picture p = drawn(list);
  // (30, 20) lies in both clips. (10, 20) and (30, 60) lie in the first only and (70, 20) in the
  // second only, so those three must stay black.
  EXPECT_TRUE(near(at(p, 30, 20), kRed));
  EXPECT_TRUE(near(at(p, 10, 20), kBlack)) << "outside the inner clip";
  EXPECT_TRUE(near(at(p, 30, 60), kBlack)) << "outside the inner clip";
  EXPECT_TRUE(near(at(p, 70, 20), kBlack)) << "outside the outer clip";
  EXPECT_TRUE(near(at(p, 92, 72), kBlack)) << "disjoint clips show nothing";
  EXPECT_TRUE(near(at(p, 5, 5), kBlack)) << "disjoint clips show nothing";
}

TEST_F(RendererTest, TextLandsBelowItsTopLeftInItsColour) {
  DrawList list;
  DrawText t;
  t.text = "MMM";
  t.fontSize = 20;
  t.position = {10, 60};  // top-left of the line box
  t.color = Color::rgba8(255, 255, 0);
  list.addText(t);
  const Picture p = drawn(list);
  int inside = 0, outside = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) {
      const Rgba c = at(p, x, y);
      if (c.r < 128) continue;
      EXPECT_NEAR(c.r, c.g, 8) << "yellow";
      EXPECT_LT(c.b, 40);
      // The line box hangs down from y 60, so strong ink belongs in rows 31 to 60, one and a half
      // times the font size.
      if (x >= 10 && x < 75 && y <= 60 && y > 30) inside++;
      else outside++;
    }
  EXPECT_GT(inside, 40);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(renderer->cachedTextCount(), 1u);
  drawn(list);
  EXPECT_EQ(renderer->cachedTextCount(), 1u) << "the line is rasterised once";
}

// Upright lines blend only the covered stretches of each mask row; clipped
// or mirrored, they must show exactly the pixels the plain line shows there.
TEST_F(RendererTest, ClippedAndMirroredTextKeepsEveryPixelOfThePlainLine) {
  auto line = [](Affine2 m) {
    DrawText t;
    t.text = "Wij%8g";
    t.fontSize = 24;
    t.position = {12, 56};
    t.transform = m;
    t.color = Color::rgba8(255, 200, 40);
    return t;
  };
  DrawList plainList;
  plainList.addText(line({}));
  const Picture plain = drawn(plainList);
  int ink = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) ink += at(plain, x, y).r > 0;
  // Without enough ink the comparisons below would pass on blank pictures.
  ASSERT_GT(ink, 100);

  Affine2 mirror;  // about the vertical line x = 50
  // x becomes 100 - x, which sends the centre of pixel x to the centre of pixel 99 - x, so
  // mirrored text can be compared with zero tolerance.
  mirror.a = -1.0f;
  mirror.tx = 100.0f;
  struct Case {
    const char* name;
    bool mirrored;
    Rect clip;  // screen pixels, bottom-up
  };
  const Case cases[] = {
      {"mirrored", true, {0, 0, 100, 80}},
      {"clip through the glyphs", false, {23, 31, 29, 17}},
      {"clip through the mirrored glyphs", true, {41, 29, 33, 21}},
      {"clip of one column", false, {30, 0, 1, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.pushClip(c.clip);
    list.addText(line(c.mirrored ? mirror : Affine2{}));
    list.popClip();
    const Picture p = drawn(list);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) {
        const bool inClip = x >= c.clip.x && x < c.clip.x + c.clip.width && y >= c.clip.y && y < c.clip.y + c.clip.height;
        // The clip stays put on the screen while the text is mirrored, so inClip uses x and only
        // the lookup is turned round: at x 41 the mirrored line must show the plain line's pixel
        // 58.
        const Rgba want = inClip ? at(plain, c.mirrored ? 99 - x : x, y) : kBlack;
        const Rgba got = at(p, x, y);
        ASSERT_TRUE(near(got, want, 0)) << "at " << x << "," << y << ": " << got << " not " << want;
      }
  }
}

TEST_F(RendererTest, PicturesAreUploadedAgainWhenTheirVersionChanges) {
  auto pic = std::make_shared<Picture>(4, 4);
  Painter(*pic).clear(Color::rgba8(255, 0, 0));
  DrawList list;
  // The list keeps the same Picture object across both draws, so a renderer that recognised
  // pictures by address alone would show red again.
  list.addQuad(pictureQuad(pic, {0, 0, 100, 80}));
  EXPECT_TRUE(near(at(drawn(list), 50, 40), kRed));
  Painter(*pic).clear(Color::rgba8(0, 0, 255));  // bumps the version
  EXPECT_TRUE(near(at(drawn(list), 50, 40), kBlue));
}

TEST_F(RendererTest, BadCommandsAreSkipped) {
  DrawList list;
  DrawQuad nan;
  nan.local = {0, 0, 10, 10};
  nan.transform.a = NAN;
  list.addQuad(nan);
  // The size promises 16 texels that are not there, so drawing it would read past an empty buffer.
  auto broken = std::make_shared<Picture>();
  broken->width = 4;
  broken->height = 4;  // no pixels behind the size
  list.addQuad(pictureQuad(broken, {0, 0, 100, 80}));
  list.addPolygon({{{0, 0}, {1, 1}}, Color::white()});
  DrawText empty;
  list.addText(empty);
  EXPECT_TRUE(near(at(drawn(list), 5, 5), kBlack));
}

TEST_F(RendererTest, SavesPngsAndReportsUnwritablePaths) {
  DrawList list;
  list.background = Color::rgba8(0, 255, 0);
  renderer->draw(list);
  const auto path = std::filesystem::temp_directory_path() / "render_test_save.png";
  ASSERT_TRUE(renderer->savePng(path.string()));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // The header chunk holds the size, big-endian, at bytes 16 and 20.
  auto be32 = [&](std::size_t i) {
    // Plain char may be signed; without the casts a byte of 128 or more would spread its sign bit
    // over the bytes above it.
    return (static_cast<unsigned char>(bytes[i]) << 24) | (static_cast<unsigned char>(bytes[i + 1]) << 16) |
           (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
  };
  EXPECT_EQ(be32(16), 100u);
  EXPECT_EQ(be32(20), 80u);
  std::filesystem::remove(path);

  LogCapture log;
  EXPECT_FALSE(renderer->savePng("/nonexistent-folder/shot.png"));
  EXPECT_TRUE(log.contains("cannot save"));
}

TEST(RendererCreate, RefusesUnusableSizes) {
  LogCapture log;
  EXPECT_EQ(Renderer::createOffscreen(0, 10), nullptr);
  EXPECT_EQ(Renderer::createOffscreen(10, -1), nullptr);
  EXPECT_TRUE(log.contains("refused"));
}
