// Particle simulation and billboards.
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/RenderSystem.h"

namespace sl {

// Only the settings are copied. Living particles, the playing state and the dynamic mesh start
// fresh, so two emitters do not both destroy one mesh.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      emissionEnabled(o.emissionEnabled),
      rateOverTime(o.rateOverTime),
      shapeLength(o.shapeLength),
      shapeRadius(o.shapeRadius),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      endSize(o.endSize),
      flatten(o.flatten),
      startColor(o.startColor),
      colorOverLifetimeEnabled(o.colorOverLifetimeEnabled),
      colorOverLifetime(o.colorOverLifetime),
      gravity(o.gravity),
      maxParticles(o.maxParticles),
      playOnAwake(o.playOnAwake) {}

ParticleSystem::~ParticleSystem() {
    if (system_ && mesh_) system_->destroyDynamicMesh(mesh_);
}

void ParticleSystem::onDestroy() {
    if (system_ && mesh_) system_->destroyDynamicMesh(mesh_);
    // Clearing both fields makes the destructor's check fail afterwards, so the mesh is destroyed
    // once.
    system_ = nullptr;
    mesh_ = 0;
}

void ParticleSystem::onCreate() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    playing_ = true;
}
void ParticleSystem::stop() {
    playing_ = false;
}
void ParticleSystem::clear() {
    particles_.clear();
    pending_ = 0;
}

void ParticleSystem::setColorOverLifetime(const Color& c) {
    colorOverLifetimeEnabled = true;
    colorOverLifetime.setKeys({{0, c}, {1, c}}, {{0, c.a}, {1, c.a}});
}

void ParticleSystem::onLateFrame() {
    simulate(time().deltaTime);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity acts within the same step: at gravity 10
        // and dt 0.1 a resting particle reaches -1 and drops 0.1 at once.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Dead particles go before new ones are born, which frees room under maxParticles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Living particles have already moved by this point, so stopping the emitter lets them finish.
    if (!playing_ || !emissionEnabled || rateOverTime <= 0) return;
    // The fraction of a particle carries over between steps: rate 10 and dt 0.25 add 2.5, so two
    // are born and 0.5 waits.
    pending_ += rateOverTime * dt;
    while (pending_ >= 1.0f) {
        pending_ -= 1.0f;
        // At the particle limit spawn() does nothing, but the count is still used up, so no
        // backlog bursts out later.
        spawn();
    }
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i)
        spawn();
}

void ParticleSystem::spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const Transform& t = transform();
    Particle p;
    Vec3 dir(u(rng_) - 0.5f, u(rng_) - 0.5f, u(rng_) - 0.5f);
    dir.y *= 1.0f - std::clamp(flatten, 0.0f, 1.0f);
    // The small upward nudge gives a direction of zero length something to normalise, where it
    // would otherwise turn into NaN.
    dir = glm::normalize(dir + Vec3(0, 1e-3f, 0));
    const Vec3 local = Vec3(0, 0, u(rng_) * shapeLength) + dir * (shapeRadius * u(rng_));
    p.position = t.transformPoint(local);
    p.velocity = t.transformDirection(dir) * startSpeed;
    // Lifetimes vary from 0.75 to 1.25 times the setting, so 2 gives 1.5 to 2.5 seconds. The floor
    // keeps the division by lifetime in collect() valid.
    p.lifetime = std::max(startLifetime * (0.75f + 0.5f * u(rng_)), 0.01f);
    p.size = startSize * (0.7f + 0.6f * u(rng_));
    particles_.push_back(p);
}

void ParticleSystem::collect(RenderSystem& system, const Camera& camera, DrawList& list) {
    const MaterialPtr m = sharedMaterial();
    if (!m || particles_.empty() || !system.backend()) return;
    if (system_ != &system) {
        system_ = &system;
        // The mesh is made at the first draw, as no render system is known before that, and
        // refilled on later ones.
        mesh_ = system.createDynamicMesh();
    }
    const Transform& ct = camera.transform();
    const Vec3 right = ct.right(), up = ct.up(), back = -ct.forward();
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    v.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    Vec3 mid(0);
    for (const auto& p : particles_) {
        const float f = p.age / p.lifetime;
        Color c = startColor;
        if (colorOverLifetimeEnabled) {
            const Color g = colorOverLifetime.evaluate(f);
            c = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
        }
        const Vec4 col(c.r, c.g, c.b, c.a);
        // Half the billboard's side, as the corners lie this far from its centre. With size 0.1,
        // endSize 3 and half the life gone, the factor is 2 and h is 0.1.
        const float h = p.size * (1.0f + (endSize - 1.0f) * f) * 0.5f;
        const auto b = static_cast<uint32_t>(v.size());
        v.push_back({p.position + (-right - up) * h, back, col, {0, 0}});
        v.push_back({p.position + (-right + up) * h, back, col, {0, 1}});
        v.push_back({p.position + (right + up) * h, back, col, {1, 1}});
        v.push_back({p.position + (right - up) * h, back, col, {1, 0}});
        // Two triangles share the diagonal from corner 0 to corner 2.
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        mid += p.position;
    }
    system.updateDynamicMesh(mesh_, v, idx);
    DrawItem item;
    item.material = m.get();
    item.mesh = mesh_;
    item.sortingOrder = sortingOrder;
    // The mean position of the particles; the early return for an empty list keeps the divisor
    // above zero.
    item.center = mid / static_cast<float>(particles_.size());
    list.items.push_back(std::move(item));
}

}  // namespace sl
