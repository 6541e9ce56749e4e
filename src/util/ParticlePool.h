#pragma once

#include <concepts>

#include "util/PoolBase.h"

namespace sk {

// What a pooled particle component must offer.
template <class P>
concept PoolableParticles = std::derived_from<P, engine::Component> && requires(P& p) {
    p.Play();
    p.Stop();
    { p.IsPlaying() } -> std::convertible_to<bool>;
};

// Pool of particle systems. Spare copies stay active but stopped.
template <PoolableParticles P>
class ParticlePool : public PoolBase<P> {
public:
    float particleLifetime = 4.0f;  // real seconds before PlayParticle sends a system back

    // Pops a system (scale restored, playing) or makes a new, playing one under poolParent.
    P* GetObjectFromPool() {
        P* element = this->Pop();
        if (!element) element = this->CreateCopy();
        if (element) element->Play();
        return element;
    }

    // Stops the system, pushes it and re-attaches it under poolParent.
    // `resetTransform` is accepted for callers and unused.
    void SendToPool(P* element, bool resetTransform = false) {
        (void)resetTransform;
        if (!element) return;
        element->Stop();
        if (!this->Push(element)) return;
        element->transform().SetParent(this->poolParent, true);
    }

    // Plays a system at a world position and sends it back after particleLifetime real seconds.
    // The system is placed, then `prepare(system)` runs (a tint), then it plays, so a burst
    // that emits on Play starts where it was asked and in its colour.
    template <class Prepare>
    P* PlayParticle(const glm::vec3& position, Prepare&& prepare) {
        P* element = this->Pop();
        if (!element) element = this->CreateCopy();
        if (!element) return nullptr;
        element->transform().SetPosition(position);
        prepare(*element);
        element->Play();
        this->ScheduleSend(element, particleLifetime, false);
        return element;
    }
    P* PlayParticle(const glm::vec3& position) {
        return PlayParticle(position, [](P&) {});
    }

protected:
    P* ElementOf(engine::GameObject& copy) override { return copy.GetComponent<P>(); }
    void OnFilled(P& element) override { element.Stop(); }
    void SendBack(P* element, bool resetTransform) override { SendToPool(element, resetTransform); }
};

}  // namespace sk
