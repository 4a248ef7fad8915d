#pragma once
// A subsystem of the engine (physics, animation, particles, audio, interface...) that takes part in
// the frame at fixed points. Systems are created on first use by Engine::GetSystem<T>() and live as
// long as the engine.

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // After input has been read: route pointer events.
  virtual void OnInput() {}
  // One fixed step of 0.02 s, after FixedUpdate of the behaviours.
  virtual void OnFixedStep(float /*dt*/) {}
  // After the routines of the frame: advance animations, particles and sound by the game frame time.
  virtual void OnFrame(float /*dt*/) {}
  // After LateUpdate.
  virtual void OnLateFrame() {}
  // Lower values run first within each phase.
  virtual int Order() const { return 0; }
};
