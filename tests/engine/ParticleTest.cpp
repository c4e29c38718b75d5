// Particle generators: which particles an emission launches, when emissions happen, random
// start speeds, a particle's life, fade and 8-bit wrap-around, reset, and shared frames.
#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV_Display.h"
#include "QV_ParticleGenerator.h"
#include "QV_Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// The generators and the template sheet in these tests are all built on the display that EngineApp
// owns, so calling this first brings the application up if no earlier test has.
QV_Display* display() {
    return EngineApp::get().getDisplay();
}

// The sheet is written on the first call and its path is kept in a static, so later tests load the
// same file. Its four frames are what let the tests below ask for frame 3.
const std::string& particleSheet() {
    static const std::string path = ImageFixture::writeSheet("particles", 1, 4, 15, 9);
    return path;
}

// Counts enabled particles over the whole pool, idle slots included in the walk, because live ones
// need not sit next to each other.
int liveParticles(QV_ParticleGenerator& generator) {
    int live = 0;
    for (int i = 0; i < generator.getTotalParticles(); ++i) {
        live += generator.getParticle(i)->getEnable() ? 1 : 0;
    }
    return live;
}

// Keeps the position of each live particle, which a plain count would lose; the lowest-first rule
// can be checked only with positions.
std::vector<bool> liveMap(QV_ParticleGenerator& generator) {
    std::vector<bool> live;
    for (int i = 0; i < generator.getTotalParticles(); ++i) {
        live.push_back(generator.getParticle(i)->getEnable());
    }
    return live;
}
} // namespace

// The start life of 1000 outlasts the few runs made here, so a particle goes idle only through
// setEnable or reset. With an interval of 1 and an emission count of 0, every run emits until the
// generator is stopped.
TEST(ParticleLaunch, AnEmissionTakesTheLowestIdleParticlesUpToItsCount) {
    QV_ParticleGenerator generator(particleSheet(), display(), 5, nullptr);
    generator.setStartLife(1000);
    generator.setParticleATime(2);
    generator.start(0, 0, 1, 0);
    generator.run();
    EXPECT_EQ(liveMap(generator), (std::vector<bool>{true, true, false, false, false}));
    generator.getParticle(0)->setEnable(false); // burnt out early

    // Ten is more than the whole pool of five, so the emission has to end when the idle particles
    // run out.
    generator.setParticleATime(10);
    generator.run();
    EXPECT_EQ(liveParticles(generator), 5) << "only the three idle ones were there to take";
    generator.run();
    EXPECT_EQ(liveParticles(generator), 5) << "busy particles are never taken over";

    generator.reset();
    EXPECT_EQ(liveParticles(generator), 0) << "reset puts out every particle at once";
    EXPECT_EQ(generator.getGeneratorState(), QV_ParticleGenerator::State::STOPPED);
    generator.setStartLife(1000);
    generator.setParticleATime(0);
    // One emission is enough to fill the pool here, because a particle count of 0 sets no limit
    // per emission.
    generator.start(0, 0, 1, 1);
    generator.run();
    EXPECT_EQ(liveParticles(generator), 5) << "a count of 0 takes every idle particle";
}

// The first emission comes on the first run after start, and later ones follow at the interval.
// With an interval of 3 they fall on runs 1, 4 and 7, which gives 1, 1, 1, 2, 2, 2, 3, 3. With an
// interval of 2 and three emissions they fall on runs 1, 3 and 5, and the count stays at 3 from
// then on.
TEST(ParticleLaunch, EmissionsFollowTheIntervalTheCountAndTheResets) {
    struct Case {
        const char* name;
        int generateTime, emissions;
        std::vector<int> live; // after each run, one particle an emission
    } cases[] = {
        {"every third run, no limit", 3, 0, {1, 1, 1, 2, 2, 2, 3, 3}},
        {"every run", 1, 0, {1, 2, 3, 4}},
        {"one burst", 1, 1, {1, 1, 1}},
        {"three emissions two runs apart", 2, 3, {1, 1, 2, 2, 3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        QV_ParticleGenerator generator(particleSheet(), display(), 20, nullptr);
        // No particle may die during a case, or the live count would no longer equal the number of
        // emissions so far. The longest case makes eight runs, far below this life.
        generator.setStartLife(1000);
        generator.run();
        EXPECT_EQ(liveParticles(generator), 0) << c.name << ": not started";
        generator.start(5, 6, c.generateTime, c.emissions);
        std::vector<int> live;
        for (size_t i = 0; i < c.live.size(); ++i) {
            generator.run();
            live.push_back(liveParticles(generator));
        }
        EXPECT_EQ(live, c.live) << c.name;
        // A limited generator stops itself once its last emission is made, while a count of 0
        // leaves it on.
        EXPECT_EQ(generator.getGeneratorState(), c.emissions == 0 ? QV_ParticleGenerator::State::GENERATOR_ON
                                                                  : QV_ParticleGenerator::State::STOPPED)
            << c.name;
    }
}

// A second start does not set the run counter back. The first start leaves it at 3, so with the
// new interval of 2 ten more runs launch nothing and one particle stays live. Calling
// setGenerateTime makes the next run emit, and the normal rhythm follows: the third particle comes
// two runs after the second.
TEST(ParticleLaunch, ACounterPastTheIntervalWaitsForSetGenerateTime) {
    QV_ParticleGenerator generator(particleSheet(), display(), 20, nullptr);
    generator.setStartLife(1000);
    generator.start(0, 0, 5, 0);
    for (int i = 0; i < 4; ++i) {
        generator.run(); // emits at once, then counts 1, 2, 3
    }
    generator.start(0, 0, 2, 0); // the count is already past 2
    for (int i = 0; i < 10; ++i) {
        generator.run();
    }
    EXPECT_EQ(liveParticles(generator), 1);
    generator.setGenerateTime(2);
    generator.run();
    EXPECT_EQ(liveParticles(generator), 2) << "emits on the next run";
    generator.run();
    generator.run();
    EXPECT_EQ(liveParticles(generator), 3);
}

// The horizontal and vertical values differ in each pair, so swapped axes would show. The frame
// centre is rounded down to whole pixels: 15 / 2 gives 7 and 9 / 2 gives 4.
TEST(ParticleLaunch, ANewParticleTakesEveryLaunchParameter) {
    QV_ParticleGenerator generator(particleSheet(), display(), 3, nullptr);
    generator.setStartSpeed(2, -1);
    generator.setAcceleration(0.5f, 0.25f);
    generator.setStartScale(0.5f, 2);
    generator.setStartAlpha(200);
    generator.setStartLife(7);
    generator.setCurrentFrame(3);
    generator.start(40, 30, 1, 1);
    generator.run();
    QV_Sprite* particle = generator.getParticle(0);
    EXPECT_FLOAT_EQ(particle->getX(), 40);
    EXPECT_FLOAT_EQ(particle->getY(), 30);
    EXPECT_FLOAT_EQ(particle->getSpeedX(), 2);
    EXPECT_FLOAT_EQ(particle->getSpeedY(), -1);
    EXPECT_FLOAT_EQ(particle->getAccelerationY(), 0.25f);
    EXPECT_FLOAT_EQ(particle->getScaleY(), 2);
    EXPECT_EQ(particle->getAlpha(), 200);
    EXPECT_EQ(particle->getLife(), 7);
    EXPECT_EQ(particle->getCurrentFrame(), 3);
    EXPECT_FLOAT_EQ(particle->getCenterX(), 7) << "turns about the centre of a 15 x 9 frame";
    EXPECT_FLOAT_EQ(particle->getCenterY(), 4);

    // Its first move is in the next run: by the old speed, then the speed grows.
    generator.setScaleStep(0.1f, 0);
    // The scale step was set after the launch and still acts on the live particle, taking its
    // scale from 0.5 to 0.6. Vertical speed is subtracted from y, so a speed of -1 moves the
    // particle from 30 to 31, while x goes from 40 to 42. The speed grows only after the move,
    // from 2 to 2.5.
    generator.run();
    EXPECT_FLOAT_EQ(particle->getX(), 42);
    EXPECT_FLOAT_EQ(particle->getY(), 31);
    EXPECT_FLOAT_EQ(particle->getSpeedX(), 2.5f);
    EXPECT_FLOAT_EQ(particle->getScaleX(), 0.6f);
    EXPECT_EQ(particle->getLife(), 6);
}

// A start speed of 100 allows speeds from -1 to 1, and 50 allows -0.5 to 0.5. The fixed seed makes
// std::rand repeat its sequence, so the spread checks at the end give the same result on each run
// with the same library.
TEST(ParticleSpeed, RandomSpeedsLieWithinOneHundredthOfTheStartSpeed) {
    std::srand(7);
    QV_ParticleGenerator generator(particleSheet(), display(), 400, nullptr);
    generator.setRandomEnable(true);
    generator.setStartSpeed(100, 50);
    // Launches all 400 particles in the single emission, so each one examined below has drawn its
    // own speed.
    generator.setParticleATime(0);
    generator.start(0, 0, 1, 1);
    generator.run();
    float lowest = 0;
    float highest = 0;
    for (int i = 0; i < generator.getTotalParticles(); ++i) {
        QV_Sprite* particle = generator.getParticle(i);
        EXPECT_GE(particle->getSpeedX(), -1.0f);
        EXPECT_LE(particle->getSpeedX(), 1.0f);
        EXPECT_GE(particle->getSpeedY(), -0.5f);
        EXPECT_LE(particle->getSpeedY(), 0.5f);
        lowest = std::min(lowest, particle->getSpeedX());
        highest = std::max(highest, particle->getSpeedX());
    }
    // The range checks alone would pass if every speed were 0. These two ask for values well out
    // on both sides of it.
    EXPECT_LT(lowest, -0.5f);
    EXPECT_GT(highest, 0.5f);
}

// Life is used up first, then alpha falls by the step on each run, and the particle goes idle when
// alpha reaches exactly 0. With life 3 and alpha 200, three runs stay at 200, then come 150, 100,
// 50 and idle. A start of 5 with a step of 10 misses 0: 5 - 10 wraps to 251 in 8 bits, then 241,
// and the particle stays live.
TEST(ParticleFade, FullOpacityThroughItsLifeThenFadesByTheStep) {
    struct Case {
        const char* name;
        int startAlpha, alphaStep, life;
        std::vector<int> alpha; // after each run from the launch on; -1: idle
    } cases[] = {
        {"life 3", 200, 50, 3, {200, 200, 200, 150, 100, 50, -1}},
        {"life 0", 30, 10, 0, {20, 10, -1}},
        {"not a multiple wraps round", 5, 10, 0, {251, 241}},
    };
    for (const Case& c : cases) {
        QV_ParticleGenerator generator(particleSheet(), display(), 1, nullptr);
        generator.setStartAlpha(static_cast<uint8_t>(c.startAlpha));
        generator.setAlphaStep(static_cast<uint8_t>(c.alphaStep));
        generator.setStartLife(c.life);
        generator.start(0, 0, 1, 1);
        generator.run(); // the launch
        QV_Sprite* particle = generator.getParticle(0);
        std::vector<int> alpha;
        for (size_t i = 0; i < c.alpha.size(); ++i) {
            generator.run();
            // Idle is recorded as -1 because an 8-bit alpha can never have that value.
            alpha.push_back(particle->getEnable() ? particle->getAlpha() : -1);
        }
        EXPECT_EQ(alpha, c.alpha) << c.name;
    }
}

// After 24 fading runs alpha is 250 - 240 = 10 and the particle is still live; the 25th takes it
// to 0.
TEST(ParticleFade, TwentyFiveFadingRunsPutOutAParticleOf250BySteps10) {
    QV_ParticleGenerator generator(particleSheet(), display(), 1, nullptr);
    generator.setStartAlpha(250);
    generator.setAlphaStep(10);
    generator.setStartLife(0);
    generator.start(0, 0, 1, 1);
    generator.run();
    for (int i = 0; i < 24; ++i) {
        generator.run();
    }
    EXPECT_TRUE(generator.getParticle(0)->getEnable());
    generator.run();
    EXPECT_FALSE(generator.getParticle(0)->getEnable());
}

TEST(ParticleFade, EveryLiveParticleMovesAndAgesOnEveryRunWhereverItSitsInThePool) {
    // Bursts of varied sizes and lives, and particles put out early, leave live particles
    // scattered over the pool with holes between them; every run must still step each one.
    QV_ParticleGenerator generator(particleSheet(), display(), 12, nullptr);
    generator.setStartSpeed(1, 0);
    generator.setStartAlpha(20);
    generator.setAlphaStep(10);
    struct Particle {
        bool on;
        float x;
        int life;
        int alpha;
    };
    auto look = [&generator](int i) {
        QV_Sprite* p = generator.getParticle(i);
        return Particle{p->getEnable(), p->getX(), p->getLife(), p->getAlpha()};
    };
    // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform with
    // a 32-bit unsigned int. The higher bits are used for the picks.
    unsigned int pick = 12345; // a fixed sequence, so that every run of the test sees the same
    auto next = [&pick](unsigned int n) {
        pick = pick * 1103515245u + 12345u;
        return (pick >> 16) % n;
    };
    int bursts = 0;
    int putOut = 0;
    for (int run = 0; run < 300; ++run) {
        // Drawn on every run, burst or not. Since a burst makes its one emission in the same run,
        // this is also the life expected of any particle launched below.
        const int life = static_cast<int>(next(12));
        if (next(3) == 0) {
            generator.setParticleATime(1 + static_cast<int>(next(4)));
            generator.setStartLife(life);
            generator.start(0, 0, 1, 1);
            ++bursts;
        }
        if (next(5) == 0) {
            QV_Sprite* particle = generator.getParticle(static_cast<int>(next(12)));
            putOut += particle->getEnable() ? 1 : 0;
            particle->setEnable(false);
        }
        // Taken after the random put-outs and before the run, so it holds exactly the state the
        // run starts from.
        std::vector<Particle> before;
        for (int i = 0; i < generator.getTotalParticles(); ++i) {
            before.push_back(look(i));
        }
        generator.run();
        for (int i = 0; i < generator.getTotalParticles(); ++i) {
            const Particle& was = before[static_cast<size_t>(i)];
            const Particle now = look(i);
            // A particle fades only if its life was already 0 before the run; the run that takes
            // life from 1 to 0 leaves alpha alone. Alpha starts at 20 and falls by 10, so it meets
            // 0 exactly and never wraps here.
            const int alpha = was.life == 0 ? was.alpha - 10 : was.alpha;
            if (was.on && alpha != 0) {
                EXPECT_TRUE(now.on) << "run " << run << ", particle " << i;
                EXPECT_FLOAT_EQ(now.x, was.x + 1) << "run " << run << ", particle " << i;
                EXPECT_EQ(now.life, std::max(was.life - 1, 0)) << "run " << run << ", particle " << i;
                EXPECT_EQ(now.alpha, alpha) << "run " << run << ", particle " << i;
            } else if (now.on) { // idle after the update, then launched at the end of the run
                // A particle that fades out in this run may be launched again in the same run. It
                // then shows fresh launch values, with x still 0 because its first move comes a
                // run later.
                EXPECT_FLOAT_EQ(now.x, 0) << "run " << run << ", particle " << i;
                EXPECT_EQ(now.life, life) << "run " << run << ", particle " << i;
                EXPECT_EQ(now.alpha, 20) << "run " << run << ", particle " << i;
            }
        }
    }
    // Guards the test itself: with too few bursts or put-outs the pool would have no scattered
    // holes, and the checks above would prove little. About 100 bursts are expected from 300 runs
    // at one in three.
    EXPECT_GT(bursts, 60);
    EXPECT_GT(putOut, 10);
}

TEST(ParticleFrames, EveryParticleSharesOneFrameTable) {
    // Declared before the generator that uses it as a template, so it is destroyed after it.
    QV_Sprite sheet(particleSheet(), display(), 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX);
    // Built on a template, the generator opens no file.
    QV_ParticleGenerator shared("no/such/particles.png", display(), 4, &sheet);
    QV_ParticleGenerator own(particleSheet(), display(), 4, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shared.getParticle(i)->getFrame(3), sheet.getFrame(3)) << i;
        EXPECT_EQ(own.getParticle(i)->getFrame(3), own.getParticle(0)->getFrame(3)) << i;
    }
    EXPECT_NE(own.getParticle(0)->getFrame(0), sheet.getFrame(0)) << "loaded a sheet of its own";
}
