// Simple particle emitters: particles are born at a rate per second (or in bursts, Emit) along
// a line of `shapeLength` on the object's forward axis (spread by `shapeRadius`), live
// `startLifetime` seconds in world space, drift at `startSpeed`, grow to `endSize` times their
// size, and are drawn as camera-facing billboards coloured by `startColor` times the
// colour-over-lifetime gradient. Game time drives them, so
// they freeze while the game is paused. A private generator keeps the game's random sequence
// untouched.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/Color.h"
#include "platform/render/Renderer.h"

namespace sl {

class ParticleSystem : public Renderer {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);
    ~ParticleSystem() override;

    bool emissionEnabled = true;  // the emission switch
    float rateOverTime = 10;      // particles per second
    float shapeLength = 0;        // length of the emitting line along local +z
    float shapeRadius = 0.1f;     // spread around it
    float startLifetime = 2;
    float startSpeed = 0.3f;
    float startSize = 0.1f;
    float endSize = 1;  // size at the end of a particle's life, times its start size
    float flatten = 0;  // 0 = born moving any way, 1 = only sideways (a puff on the ground)
    Color startColor = Color::white();
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    float gravity = 0;  // units per second squared, downwards
    int maxParticles = 500;
    bool playOnAwake = true;

    void play();
    void stop();  // stops emitting; living particles finish
    void clear();
    // A burst of `count` particles now (animation events call it), whether playing or not.
    void emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Colour over lifetime as one constant colour.
    void setColorOverLifetime(const Color& c);

    void onCreate() override;
    void onLateFrame() override;
    void onDestroy() override;
    void collect(RenderSystem& system, const Camera& camera, DrawList& list) override;

    // Advances the simulation by dt seconds (the frame does this itself).
    void simulate(float dt);

    struct Particle {
        Vec3 position, velocity;
        float age = 0, lifetime = 1, size = 0.1f;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void spawn();
    std::vector<Particle> particles_;
    float pending_ = 0;
    bool playing_ = false;
    std::minstd_rand rng_{12345u};
    RenderSystem* system_ = nullptr;
    uint32_t mesh_ = 0;
};

}  // namespace sl
