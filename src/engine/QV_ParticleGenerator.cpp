/*
 * Keeps a fixed pool of sprites and reuses idle ones, so nothing is allocated after construction.
 * A run first steps the live particles and then, if the generator is on and its count is due,
 * launches new ones; a new particle is therefore shown once at the source before it moves. The
 * launch settings are copied into a particle by emit(), while the fade and scale steps are read on
 * each run and so also change particles already in flight. Stopping ends only the launches: live
 * particles go on until they have faded.
 */
#include "QV_ParticleGenerator.h"

#include "QV_Sprite.h"
#include "QV_Util.h"

#include <algorithm>

namespace {
// Random start speeds: a whole number 0 .. RANDOM_STEPS over RANDOM_SCALE, so 0 .. 0.01.
constexpr int RANDOM_STEPS = 100;
constexpr double RANDOM_SCALE = 10000.0;
} // namespace

QV_ParticleGenerator::QV_ParticleGenerator(const std::string& path, QV_Display* display, int totalParticlesP,
                                           QV_Sprite* templateSprite)
    : totalParticles(totalParticlesP), liveEnd(0) {
    particles.reserve(static_cast<size_t>(totalParticles));
    for (int i = 0; i < totalParticles; ++i) {
        if (i == 0 && templateSprite == nullptr) {
            particles.push_back(
                std::make_unique<QV_Sprite>(path, display, 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX));
        } else {
            // Particle 0 has to be in the pool before any other is built, because the rest take
            // their frames from it.
            QV_Sprite* frames = i == 0 ? templateSprite : particles[0].get();
            particles.push_back(
                std::make_unique<QV_Sprite>("", display, 0, 0, frames, QV_Sprite::HitMode::HIT_BOX));
        }
    }
    // The member initialisers are mostly zeros, which would give invisible, sizeless particles;
    // the working defaults come from here.
    reset();
}

// Defined here because destroying the pool needs the complete QV_Sprite, which the header only
// declares.
QV_ParticleGenerator::~QV_ParticleGenerator() = default;

void QV_ParticleGenerator::reset() {
    // Lets the first run after start() emit without waiting out generateTime.
    generateNow = true;
    randomEnable = false;
    sourceX = 0;
    sourceY = 0;
    startScaleX = 1;
    startScaleY = 1;
    accelerationX = 0;
    accelerationY = 0;
    startSpeedX = 0;
    startSpeedY = 0;
    startAlpha = 255;
    // With these defaults a particle lasts 265 runs: 10 to bring its life to 0, then 255 to fade
    // from 255 to 0.
    alphaStep = 1;
    scaleStepX = 0;
    scaleStepY = 0;
    startLife = 10;
    currentFrame = 0;
    generateCount = 0;
    generateTime = 2;
    emissionsLeft = 0;
    particleATime = 1;
    generatorState = State::STOPPED;
    liveEnd = 0;
    for (const std::unique_ptr<QV_Sprite>& particle : particles) {
        // Particles turn and scale about their centre.
        particle->setEnable(false);
        particle->setCenterX(static_cast<float>(particle->getWidth() / 2));
        particle->setCenterY(static_cast<float>(particle->getHeight() / 2));
    }
}

// Leaves the count and generateNow alone, so a restart between two emissions carries on the wait
// already begun.
void QV_ParticleGenerator::start(float x, float y, int generateTimeP, int emissions) {
    generatorState = State::GENERATOR_ON;
    generateTime = generateTimeP;
    emissionsLeft = emissions;
    setSource(x, y);
}

void QV_ParticleGenerator::setSource(float x, float y) {
    sourceX = x;
    sourceY = y;
}

void QV_ParticleGenerator::setGenerateTime(int t) {
    generateTime = t;
    generateCount = 0;
    generateNow = true;
}

void QV_ParticleGenerator::setStartSpeed(float x, float y) {
    startSpeedX = x;
    startSpeedY = y;
}
void QV_ParticleGenerator::setAcceleration(float x, float y) {
    accelerationX = x;
    accelerationY = y;
}
void QV_ParticleGenerator::setStartScale(float x, float y) {
    startScaleX = x;
    startScaleY = y;
}
void QV_ParticleGenerator::setScaleStep(float x, float y) {
    scaleStepX = x;
    scaleStepY = y;
}
void QV_ParticleGenerator::setStartAlpha(uint8_t value) {
    startAlpha = value;
}
void QV_ParticleGenerator::setAlphaStep(uint8_t value) {
    alphaStep = value;
}
void QV_ParticleGenerator::setStartLife(int value) {
    startLife = value;
}
void QV_ParticleGenerator::setCurrentFrame(int frame) {
    currentFrame = frame;
}
void QV_ParticleGenerator::setRandomEnable(bool on) {
    randomEnable = on;
}
void QV_ParticleGenerator::setParticleATime(int count) {
    particleATime = count;
}

// Goes to idle particles too, since emit() does not set the scroll pointers at launch.
void QV_ParticleGenerator::setScrollXYP(float* xp, float* yp) {
    for (const std::unique_ptr<QV_Sprite>& particle : particles) {
        particle->setScrollXP(xp);
        particle->setScrollYP(yp);
    }
}

void QV_ParticleGenerator::run() {
    updateParticles();
    if (generatorState != State::GENERATOR_ON) {
        return;
    }
    // With generateTime 2, an emission in run 1 leaves the count at 0; run 2 makes it 1, run 3
    // makes it 2 and emits in that same run.
    if (!generateNow) {
        // Equality, not a threshold: a count already past generateTime waits for
        // setGenerateTime.
        ++generateCount;
        if (generateCount == generateTime) {
            generateNow = true;
        }
    }
    if (!generateNow) {
        return;
    }
    emit();
    // Tested before the count-down, so that 3 gives three emissions: 3 to 2, 2 to 1, then 1 stops
    // the generator. A start value of 0 never reaches 1 and so sets no limit.
    if (emissionsLeft == 1) {
        generatorState = State::STOPPED;
    }
    if (emissionsLeft > 0) {
        --emissionsLeft;
    }
}

void QV_ParticleGenerator::updateParticles() {
    // The fields are stepped directly: at full load this loop updates thousands of particles a
    // frame. An idle particle's run would do nothing.
    const int end = liveEnd;
    // Rebuilt from the particles that survive this run. If 0, 3 and 7 are live and 7 fades out, it
    // drops from 8 to 4.
    liveEnd = 0;
    for (int i = 0; i < end; ++i) {
        QV_Sprite& particle = *particles[static_cast<size_t>(i)];
        if (!particle.enable) {
            continue;
        }
        // The qualified name skips virtual dispatch; the pool holds plain QV_Sprite objects, so no
        // override is missed.
        particle.QV_Sprite::run();
        // The fade test comes before the count-down: the run that brings life to 0 does not
        // fade yet.
        if (particle.life == 0) {
            particle.alpha = static_cast<uint8_t>(particle.alpha - alphaStep);
        }
        // Tested whatever the life left, so a particle launched with opacity 0 goes out on its
        // first run.
        if (particle.alpha == 0) {
            particle.enable = false;
        } else {
            liveEnd = i + 1;
        }
        // A negative life is neither counted down nor faded here, so such a particle stays on
        // until it is switched off from outside.
        if (particle.life > 0) {
            particle.life -= 1;
        }
        particle.scaleX += scaleStepX;
        particle.scaleY += scaleStepY;
    }
}

// Fills the lowest idle places first, which keeps the live part of the pool short. When no
// particle is idle nothing is launched, yet the wait starts over and run() still counts the
// emission.
void QV_ParticleGenerator::emit() {
    generateNow = false;
    generateCount = 0;
    int left = particleATime;
    for (int i = 0; i < totalParticles; ++i) {
        QV_Sprite* particle = particles[static_cast<size_t>(i)].get();
        if (particle->enable) {
            continue;
        }
        if (randomEnable) {
            particle->setSpeedX(randomSpeed(startSpeedX));
            particle->setSpeedY(randomSpeed(startSpeedY));
        } else {
            particle->setSpeedX(startSpeedX);
            particle->setSpeedY(startSpeedY);
        }
        particle->setAccelerationX(accelerationX);
        particle->setAccelerationY(accelerationY);
        particle->setCurrentFrame(currentFrame);
        particle->setX(sourceX);
        particle->setY(sourceY);
        particle->setEnable(true);
        // A reused particle comes back with opacity 0 and a changed scale; without a fresh opacity
        // the next run would switch it off again.
        particle->setAlpha(startAlpha);
        particle->setLife(startLife);
        particle->setScaleX(startScaleX);
        particle->setScaleY(startScaleY);
        // The place filled may lie below the present end: launching particle 2 while 7 is live
        // must leave the end at 8.
        liveEnd = std::max(liveEnd, i + 1);
        if (left == 1) {
            break;
        }
        --left;
    }
}

float QV_ParticleGenerator::randomSpeed(float range) {
    // Separate statements fix the order of the two draws, which C++ leaves open within one
    // expression. Draws of 80 and 30 with a range of 200 give (0.008 - 0.003) x 200 = 1.
    const double first = QV_Util::random(RANDOM_STEPS) / RANDOM_SCALE;
    const double second = QV_Util::random(RANDOM_STEPS) / RANDOM_SCALE;
    return static_cast<float>((first - second) * range);
}

// Draws in pool order, not by age: a new particle in a low place is drawn before an older one
// further on.
void QV_ParticleGenerator::draw() {
    for (const std::unique_ptr<QV_Sprite>& particle : particles) {
        particle->QV_Sprite::draw();
    }
}

QV_ParticleGenerator::State QV_ParticleGenerator::getGeneratorState() {
    return generatorState;
}
int QV_ParticleGenerator::getTotalParticles() const {
    return totalParticles;
}
// The index must lie in 0 .. getTotalParticles() - 1. The pool keeps ownership, so the pointer is
// good only while the generator lives.
QV_Sprite* QV_ParticleGenerator::getParticle(int index) {
    return particles[static_cast<size_t>(index)].get();
}
