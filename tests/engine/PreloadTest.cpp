// Decoding ahead: each queued file is handed out once, as the same pixels or sound a direct
// load gives; anything else (never queued, failed, handed out already) comes back as nothing
// for the loader to load itself; and a fatal error while workers decode still ends the
// process with its message and status 1.
#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV_Bitmap.h"
#include "QV_Display.h"
#include "QV_Preload.h"
#include "SoundFixture.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Pictures whose every pixel tells which one it is and where it lies.
std::vector<std::string> pictureFiles(const std::string& name, int count) {
    const std::string dir = TestWorkspace::freshDir(name);
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        const std::string path = dir + "picture" + std::to_string(i) + ".png";
        ImageFixture::writeImage(
            path, 16, 8, [i](int x, int y) { return ImageFixture::indexColor((i * 7 + x + y) % 250); });
        paths.push_back(path);
    }
    return paths;
}

ImageFixture::Pixels memoryPixels(const std::string& path) {
    ALLEGRO_BITMAP* direct = al_load_bitmap_flags(path.c_str(), ALLEGRO_MEMORY_BITMAP);
    const ImageFixture::Pixels pixels = ImageFixture::read(direct);
    al_destroy_bitmap(direct);
    return pixels;
}
} // namespace

TEST(Preload, EachQueuedFileIsHandedOutOnceAsItsDirectLoadAndNothingElse) {
    EngineApp::get();
    const std::vector<std::string> pictures = pictureFiles("preload-once", 3);
    const std::string missing = TestWorkspace::freshDir("preload-once-missing") + "absent.png";
    const std::string tone = SoundFixture::toneFile("preload-once-sound", 0.25f);
    // Pictures 0 and 1 and a missing file queued; picture 2 never.
    QV_Preload::queueImages({pictures[0], pictures[1], missing});
    QV_Preload::queueSamples({tone});
    // Give the workers time to start every job, so that none is withdrawn below.
    al_rest(0.3);

    ALLEGRO_BITMAP* first = QV_Preload::takeBitmap(pictures[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(al_get_bitmap_flags(first) & ALLEGRO_MEMORY_BITMAP) << "textures are the caller's to make";
    const ImageFixture::Pixels expected = memoryPixels(pictures[0]);
    const ImageFixture::Pixels got = ImageFixture::read(first);
    EXPECT_EQ(got.width, expected.width);
    EXPECT_EQ(got.rgba, expected.rgba);
    al_destroy_bitmap(first);

    EXPECT_EQ(QV_Preload::takeBitmap(pictures[0]), nullptr) << "handed out once";
    EXPECT_EQ(QV_Preload::takeBitmap(missing), nullptr) << "a failed decode leaves the error to the loader";
    EXPECT_EQ(QV_Preload::takeBitmap(pictures[2]), nullptr) << "never queued";
    EXPECT_EQ(QV_Preload::takeSample(pictures[1]), nullptr) << "queued as an image, not a sample";

    ALLEGRO_SAMPLE* sample = QV_Preload::takeSample(tone);
    ASSERT_NE(sample, nullptr);
    ALLEGRO_SAMPLE* direct = al_load_sample(tone.c_str());
    EXPECT_EQ(al_get_sample_length(sample), al_get_sample_length(direct));
    al_destroy_sample(direct);
    al_destroy_sample(sample);

    // Picture 1 was decoded and never asked for; the missing file counts as nothing.
    QV_Preload::finish();
    EXPECT_EQ(QV_Preload::getUnclaimed(), 1);
    EXPECT_EQ(QV_Preload::takeBitmap(pictures[1]), nullptr) << "finish forgets the queue";
}

TEST(Preload, DiscardedImagesAreNeverHandedOutAndALaterQueueDecodesThemAgain) {
    EngineApp::get();
    const std::vector<std::string> pictures = pictureFiles("preload-discard", 2);
    // Discarded at once (waiting or being decoded) and after their decoding.
    QV_Preload::queueImages({pictures[0]});
    QV_Preload::discardImages({pictures[0]});
    QV_Preload::queueImages({pictures[1]});
    al_rest(0.3);
    QV_Preload::discardImages({pictures[1]});
    for (const std::string& path : pictures) {
        EXPECT_EQ(QV_Preload::takeBitmap(path), nullptr) << path;
    }
    // Asked for again by a later screen: decoded anew, the same pixels.
    QV_Preload::queueImages(pictures);
    al_rest(0.3);
    for (const std::string& path : pictures) {
        ALLEGRO_BITMAP* again = QV_Preload::takeBitmap(path);
        ASSERT_NE(again, nullptr) << path;
        EXPECT_EQ(ImageFixture::read(again).rgba, memoryPixels(path).rgba) << path;
        al_destroy_bitmap(again);
    }
    QV_Preload::finish();
    EXPECT_EQ(QV_Preload::getUnclaimed(), 0) << "nothing discarded counts as decoded for nothing";
}

TEST(Preload, LoadsAskingBeforeOrWhileTheWorkersDecodeGetTheRightPictures) {
    QV_Display* display = EngineApp::get().getDisplay();
    const std::vector<std::string> pictures = pictureFiles("preload-race", 24);
    QV_Preload::queueImages(pictures);
    // Asked for at once: some are still waiting (the loader then decodes them itself), some
    // being decoded (waited for), some done.
    for (const std::string& path : pictures) {
        QV_Bitmap bitmap(path, display, nullptr);
        ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(16, 8, 0, 0);
        bitmap.draw();
        const ImageFixture::Pixels drawn = ImageFixture::endCanvas(canvas, display->getDisplay());
        EXPECT_EQ(drawn.rgba, memoryPixels(path).rgba) << path;
    }
    QV_Preload::finish();
    EXPECT_EQ(QV_Preload::getUnclaimed(), 0);
}

TEST(Preload, FatalErrorWhileWorkersDecodeStillEndsWithStatusOne) {
    QV_Display* display = EngineApp::get().getDisplay();
    const std::vector<std::string> pictures = pictureFiles("preload-fatal", 24);
    TestWorkspace::freshDir("preload-fatal-missing");
    const std::string missing = "fixtures/preload-fatal-missing/absent.png";
    EXPECT_FATAL_ERROR(QV_Preload::queueImages(pictures); QV_Bitmap bitmap(missing, display, nullptr),
                                                          "Error: File '" + missing + "' not found!");
}
