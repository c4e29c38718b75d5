// QV_ParticleGenerator: emits short-lived sprites (smoke, sparks, debris) from a source point.
// Owns a fixed pool of particles sharing one frame table; idle ones are launched in bursts
// every `generateTime` runs, live ones move, wait out their life, then fade and switch off.
// Keeps track of how far into the pool live particles reach, so that a run looks at no more of
// the pool than that: most of it is idle most of the time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QV_Display;
class QV_Sprite;

class QV_ParticleGenerator {
  public:
    enum class State : int {
        STOPPED,
        GENERATOR_ON, // emitting
    };

    // Particle 0 loads the sheet at `path`, or shares the template's frames; the others share
    // particle 0's.
    QV_ParticleGenerator(const std::string& path, QV_Display* display, int totalParticles,
                         QV_Sprite* templateSprite);
    ~QV_ParticleGenerator();

    // Stopped, every particle idle at once, launch parameters to their start values.
    void reset();
    // On, emitting every `generateTime` runs, `emissions` times (0: until reset()).
    void start(float x, float y, int generateTime, int emissions);
    void setSource(float x, float y);
    // The next run emits at once, when the generator is on.
    void setGenerateTime(int t);
    // With random speeds on, each start speed is the range factor: speeds fall in
    // -0.01 .. +0.01 times it.
    void setStartSpeed(float x, float y);
    void setAcceleration(float x, float y);
    void setStartScale(float x, float y);
    void setScaleStep(float x, float y);
    void setStartAlpha(uint8_t value);
    // Opacity lost per run once a particle's life is over, modulo 256: start opacities should
    // be multiples of it, or the particle wraps round to high opacity instead of vanishing.
    void setAlphaStep(uint8_t value);
    void setStartLife(int value);
    void setCurrentFrame(int frame);
    void setRandomEnable(bool on);
    // Particles per emission, at most; 0 or less takes every idle one.
    void setParticleATime(int count);
    void setScrollXYP(float* xp, float* yp);
    // Moves and fades the live particles, then emits when it is time.
    void run();
    void draw();

    State getGeneratorState();
    int getTotalParticles() const;
    // For reading, and for putting a particle out early: particles are switched on only by
    // emissions, since a run looks no further into the pool than they reach.
    QV_Sprite* getParticle(int index);

  private:
    void updateParticles();
    void emit();
    // (r1 - r2) x `range`, r1 and r2 drawn in that order from 0 .. 0.01.
    static float randomSpeed(float range);

    bool generateNow = false; // emit at the next emission check
    bool randomEnable = false;
    float sourceX = 0.0f; // world pixels
    float sourceY = 0.0f;
    float startScaleX = 0.0f;
    float startScaleY = 0.0f;
    float accelerationX = 0.0f;
    float accelerationY = 0.0f;
    float startSpeedX = 0.0f;
    float startSpeedY = 0.0f;
    uint8_t startAlpha = 0;
    uint8_t alphaStep = 0;
    float scaleStepX = 0.0f; // added to every live particle's scale per run
    float scaleStepY = 0.0f;
    int startLife = 0; // runs a new particle stays at full opacity
    int currentFrame = 0;
    int totalParticles;
    int generateCount = 0; // runs since the last emission
    int generateTime = 0;  // runs between emissions
    int emissionsLeft = 0; // 0: no limit
    int particleATime = 0;
    State generatorState = State::STOPPED;
    // Every particle from this index of the pool on is idle: an emission raises it, a run
    // lowers it to just past the last particle still live.
    int liveEnd;
    std::vector<std::unique_ptr<QV_Sprite>> particles;
};
