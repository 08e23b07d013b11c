// Rigidbody: makes an object (and the solid colliders on it and its
// descendants) a simulated body. Dynamic bodies write their pose back to the
// object after each step; kinematic ones follow their object (or
// MovePosition/MoveRotation) and push dynamic ones. Setting the object's
// transform directly teleports the body at the next step. The centre of mass is
// the object's origin.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "physics/physics_types.h"
#include "scene/component.h"

namespace eng {

class PhysicsWorld;
namespace detail {
struct RigidbodyRec;
class PhysicsImpl;
}  // namespace detail

class Rigidbody : public Component {
    ENG_TYPE(Rigidbody, Component)
  public:
    float mass() const { return mass_; }
    void setMass(float m);
    // Linear drag: the speed loses drag * dt of itself each step.
    float drag() const { return drag_; }
    void setDrag(float d) { drag_ = d; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d) { angularDrag_ = d; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    bool freezeRotation() const { return freezeRotation_; }
    // Clearing it also clears the rotation bits of the constraints.
    void setFreezeRotation(bool on);
    // RigidbodyConstraints bits (freezeRotation adds the rotation bits).
    int constraints() const;
    void setConstraints(int c);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    // Radians per second, world space.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);

    // For kinematic bodies: reach this pose during the next step, pushing
    // what is in the way (dynamic bodies are placed there).
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    // The body's pose (the object's when not in a world). The setters teleport.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool inWorld() const { return rec_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class detail::PhysicsImpl;
    void PropsChanged();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    int constraints_ = 0;
    // Kept while there is no body (the body takes them when it is made).
    glm::vec3 velocity_{0};
    glm::vec3 angularVelocity_{0};
    PhysicsWorld* physics_ = nullptr;
    detail::RigidbodyRec* rec_ = nullptr;

  public:
    static void Reflect(Fields<Rigidbody>& f) {
        f("mass", &Rigidbody::mass_)("drag", &Rigidbody::drag_)(
            "angularDrag", &Rigidbody::angularDrag_)("useGravity", &Rigidbody::useGravity_)(
            "isKinematic", &Rigidbody::isKinematic_)("freezeRotation", &Rigidbody::freezeRotation_)(
            "constraints", &Rigidbody::constraints_);
    }
};

}  // namespace eng
