/*
 * Builds one set of sprites, sounds, base and raider pools from files it generates, and hands that
 * same set to each test. The constructor works in order of need: the base takes the sprites and
 * the filled sound table, and the pools are built kind by kind before they are wired to the base.
 * Since the tests share these objects, newWave has to run before each one to clear what the last
 * left behind. The static helpers read sounds, particles and hit boxes for the checks.
 */
#include "CraftFixture.h"

#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV_Audio.h"
#include "QV_Display.h"
#include "QV_Keyboard.h"
#include "QV_ParticleGenerator.h"
#include "QV_Sample.h"
#include "QV_Sprite.h"
#include "SoundFixture.h"
#include "TestPlayer.h"
#include "TestWorkspace.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// One row of `columns` opaque frames, with its data file beside it.
std::string writeSheet(const std::string& dir, const std::string& name, int columns, int width, int height) {
    const std::string path = dir + name + ".png";
    ImageFixture::writeGrid(path, 1, columns, width, height);
    // The data file repeats the picture's grid, so its figures have to agree with those given to
    // writeGrid; the base's file reads "1 rows 4 columns 48 width 32 height".
    TestWorkspace::writeFile(dir + name + ".dat", "1 rows " + std::to_string(columns) + " columns " +
                                                      std::to_string(width) + " width " +
                                                      std::to_string(height) + " height\n");
    return path;
}

} // namespace

CraftFixture& CraftFixture::get() {
    // Built on the first call and held by a pointer that is not deleted, so no destructor runs at
    // exit, and the addresses of samples, score and remainingEnemies handed out by the constructor
    // stay valid for the whole run.
    static CraftFixture* fixture = new CraftFixture();
    return *fixture;
}

CraftFixture::CraftFixture()
    : display(nullptr), samples(), player(nullptr), raiders(), hunters(), armadillos(), bandits(), cruisers(),
      score(0), remainingEnemies(0) {
    EngineApp& app = EngineApp::get();
    display = app.getDisplay();
    const std::string dir = TestWorkspace::freshDir("craft");
    particlesSprite = new QV_Sprite(writeSheet(dir, "particles", 6, 4, 4), display, 0, 0, nullptr,
                                    QV_Sprite::HitMode::HIT_BOX);
    cannonsSprite = new QV_Sprite(writeSheet(dir, "cannons", 16, 8, 8), display, 0, 0, nullptr,
                                  QV_Sprite::HitMode::HIT_BOX);
    shieldSprite = new QV_Sprite(writeSheet(dir, "shield", 4, SHIELD_SIZE, SHIELD_SIZE), display, 0, 0,
                                 nullptr, QV_Sprite::HitMode::HIT_BOX);
    lightsSprite = new QV_Sprite(writeSheet(dir, "lights", 1, 16, 16), display, 0, 0, nullptr,
                                 QV_Sprite::HitMode::HIT_BOX);
    // Loaded one by one, every entry is a sound of its own.
    const std::string tone = SoundFixture::toneFile("craft", 0.5f);
    for (QV_Sample*& sample : samples) {
        sample = new QV_Sample(tone, app.getAudio(), nullptr);
    }
    player = new TestPlayer(writeSheet(dir, "base", 4, BASE_WIDTH, BASE_HEIGHT), display, &app,
                            particlesSprite, cannonsSprite, shieldSprite, lightsSprite, &samples);
    player->setScoreP(&score);
    player->setRemainingEnemiesP(&remainingEnemies);
    const std::string enemyImage = writeSheet(dir, "enemy", 4, ENEMY_SIZE, ENEMY_SIZE);
    for (int kind = 0; kind < StageFiles::KINDS; ++kind) {
        raiders.build(static_cast<StageFiles::Kind>(kind), enemyImage, display, particlesSprite,
                      cannonsSprite, shieldSprite, lightsSprite);
    }
    raiders.wire(player, &samples);
    hunters = raiders.pool(StageFiles::HUNTERS);
    armadillos = raiders.pool(StageFiles::ARMADILLOS);
    bandits = raiders.pool(StageFiles::BANDITS);
    cruisers = raiders.pool(StageFiles::CRUISERS);
}

void CraftFixture::newWave(unsigned int seed) {
    std::srand(seed);
    EngineApp& app = EngineApp::get();
    app.getKeyboard()->clearKeys();
    QV_Audio* audio = app.getAudio();
    // A sound left over from the last test would make isPlaying answer true for something that did
    // not sound in this one.
    for (int i = 0; i < audio->getTotalSoundInstances(); ++i) {
        al_stop_sample_instance(audio->getSoundInstance(i));
    }
    player->reset();
    player->restart();
    raiders.forEachCraft([](Enemy* craft) { craft->restart(false); });
    score = 0;
    remainingEnemies = 0;
}

bool CraftFixture::isPlaying(QV_Sample* sample) {
    return SoundFixture::sounding(EngineApp::get().getAudio(), sample);
}

// Works from the corners and side middles of the box, leaving out its centre. A corner gives 3 * 3
// combinations and a side's middle 3 * 1, so a box yields 4 * 9 + 4 * 3 = 48 points.
std::vector<CraftFixture::Point> CraftFixture::hitBoxEdges(QV_Sprite* sprite) {
    const float width = static_cast<float>(sprite->getHitWidth());
    const float height = static_cast<float>(sprite->getHitHeight());
    // The half is an integer division made before the cast: a width of 33 puts the left edge 16
    // from x, while the centre below lies at left + 16.5.
    const float left = sprite->getX() - static_cast<float>(sprite->getHitWidth() / 2);
    const float top = sprite->getY() - static_cast<float>(sprite->getHitHeight() / 2);
    const float centreX = left + width / 2;
    const float centreY = top + height / 2;
    // The values of one coordinate to try: the middle alone, or an edge with the floats just
    // outside and just inside it.
    auto near = [](float value, float centre) {
        // The exact comparison of floats works because the middle is passed in as the very same
        // value twice.
        if (value == centre) {
            return std::vector<float>{value};
        }
        return std::vector<float>{std::nextafter(value, value < centre ? -INFINITY : INFINITY), value,
                                  std::nextafter(value, centre)};
    };
    std::vector<Point> points;
    for (float x : {left, centreX, left + width}) {
        for (float y : {top, centreY, top + height}) {
            if (x == centreX && y == centreY) {
                continue;
            }
            for (float px : near(x, centreX)) {
                for (float py : near(y, centreY)) {
                    points.push_back({px, py});
                }
            }
        }
    }
    return points;
}

int CraftFixture::liveParticles(QV_ParticleGenerator* generator) {
    int live = 0;
    for (int i = 0; i < generator->getTotalParticles(); ++i) {
        live += generator->getParticle(i)->getEnable() ? 1 : 0;
    }
    return live;
}
