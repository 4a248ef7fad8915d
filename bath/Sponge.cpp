#include "bath/Sponge.h"

#include "app/ManagerSound.h"
#include "bath/Character.h"
#include "bath/Controller.h"
#include "bath/ShowerManager.h"
#include "effects/BathSaltAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
using Washing::Controller;

BathManager* Bath() {
  Controller* c = Controller::controller.get();
  return c ? c->BathManager.get() : nullptr;
}
BathSaltAnimation* RunningShow() {
  Controller* c = Controller::controller.get();
  return c ? c->SummonedItemAnimation.get() : nullptr;
}
void RemoveMud() {
  Controller* c = Controller::controller.get();
  if (c && c->Character) c->Character->RemoveMud();
}
// The show's contact phases belong to the show.
void StartOnShow(Routine (BathSaltAnimation::*phase)()) {
  if (BathSaltAnimation* show = RunningShow()) show->StartRoutine((show->*phase)());
}
}  // namespace

// Sponge

void Sponge::Awake() {
  if (AudioSource* channel = ManagerSound::PlaySoundCustom(_spongeSFX, true)) {
    channel->Pause();
    _spongeAS = Ref<AudioSource>(channel);
  }
  HandProduct::Awake();
}

void Sponge::OnDisable() {
  // The scrubbing loop never outlives the sponge, whatever takes the sponge away.
  if (AudioSource* channel = _spongeAS.get()) {
    channel->Stop();
    Destroy(channel->gameObject());
  }
  _spongeAS = Ref<AudioSource>();
}

void Sponge::OnPointerDown() {
  if (!PressTaken()) return;
  Taken();
  _clicked = true;
  if (_inside) Play();
}

void Sponge::OnPointerUp() {
  if (!_clicked) return;  // a press the drag refused (blocked) held nothing
  _clicked = false;
  LetGo();
  Stop();
}

void Sponge::OnTriggerEnter2D(Collider2D* other) {
  if (!IsPlayer(other) || !_clicked) return;
  RemoveMud();
  _inside = true;
  Play();
}

void Sponge::OnTriggerExit2D(Collider2D* other) {
  // The scene going away (the sponge or the character's area destroyed) is no leave: the show
  // would answer a contact's end (the red ears whistle) while everything is being taken down.
  if (gameObject()->IsBeingDestroyed() || (other && other->gameObject()->IsBeingDestroyed())) {
    if (_spongeAS) _spongeAS->Pause();
    _inside = false;
    return;
  }
  if (!IsPlayer(other) && _clicked) return;
  if (_spongeAS) _spongeAS->Pause();
  _inside = false;
  Stop();
}

void Sponge::OnTriggerStay2D(Collider2D* other) {
  // Only the character's area counts: the tub, the face and the character's own body under the
  // sponge would otherwise count the same step several times.
  if (!IsPlayer(other) || !_clicked) return;
  // Grabbed while its idle grab-anywhere box already lay over the character, it gets no enter of
  // its own (the box only shrinks): its first step on the character begins the contact.
  if (!_inside) {
    OnTriggerEnter2D(other);
    return;
  }
  if (!RunningShow()) return;
  if (_spongeAS) _spongeAS->UnPause();
  StartOnShow(&BathSaltAnimation::PlayStayContact);
}

void Sponge::Play() {
  _touching = true;
  if (_spongeAS) _spongeAS->UnPause();
  if (_bubbles) _bubbles->Play();
  if (BathManager* bath = Bath()) {
    // Turning the bubbles to a colour sets the water back to the default first; water already of the
    // sponge's own colour (the blue show turns it on arrival) stays for the whole show instead.
    if (_bathType == BathManager::BathItemColor::DEFAULT || bath->_current != _bathType) bath->ChangeBubbles(_bathType);
    bath->ChangeFoam(_bathType);
  }
  StartOnShow(&BathSaltAnimation::PlayContact);
}

void Sponge::Stop() {
  if (_spongeAS) _spongeAS->Pause();
  if (_bubbles) _bubbles->Stop();
  // Only a contact that began ends: a press and release away from the character, or the grab box
  // leaving the area before the sponge ever touched, is no contact (the red show would steam).
  if (!_touching) return;
  _touching = false;
  StartOnShow(&BathSaltAnimation::StopContact);
}

// Shampoo

void Shampoo::OnPointerDown() {
  if (!PressTaken()) return;
  if (Controller* c = Controller::controller.get()) c->StartRoutine(c->HideSubMenu());
  CodeAnimation::Stop(_corStop);
  Taken();
  _clicked = true;
  if (_inside) Play();
}

void Shampoo::OnPointerUp() {
  if (!_clicked) return;  // a press the drag refused (blocked) held nothing
  LetGo();
  CodeAnimation::Stop(_corPlay);
  _clicked = false;
  Stop();
}

void Shampoo::OnTriggerEnter2D(Collider2D* other) {
  if (!IsPlayer(other) || !_clicked) return;
  RemoveMud();
  _inside = true;
  Play();
  StartOnShow(&BathSaltAnimation::PlayContact);
}

void Shampoo::OnTriggerExit2D(Collider2D* other) {
  if (!IsPlayer(other)) return;
  _inside = false;
  // Let go, it has already tilted back; gliding off the character does not begin that again.
  if (_clicked) Stop();
}

void Shampoo::OnTriggerStay2D(Collider2D* other) {
  if (!IsPlayer(other) || !_clicked) return;
  // As with the sponge: grabbed while its grab box lay over the character, the first step begins.
  if (!_inside) {
    OnTriggerEnter2D(other);
    return;
  }
  if (RunningShow()) StartOnShow(&BathSaltAnimation::PlayStayContact);
}

void Shampoo::Play() {
  _corPlay = CodeAnimation::Animate(transform(), _velocityRot, CodeAnimation::CurveType::LINEAR,
                                    CodeAnimation::AnimateOptions{.rotation = _rotation});
  // The bottle tilts up from wherever it is: what still pours from before stops until the tilt is done.
  _liquid.Stop();
  if (_particle) _particle->Stop();
  _liquid = StartRoutine(WaitingLiquid(_velocityRot, true));
  if (BathManager* bath = Bath()) bath->ChangeBubbles(_bathType);
}

void Shampoo::Stop() {
  _corStop = CodeAnimation::Animate(transform(), _velocityRot, CodeAnimation::CurveType::LINEAR,
                                    CodeAnimation::AnimateOptions{.rotation = 0.0f});
  _liquid.Stop();
  _liquid = StartRoutine(WaitingLiquid(_velocityRot, false));
  StartOnShow(&BathSaltAnimation::StopContact);
}

Routine Shampoo::WaitingLiquid(float val, bool particles) {
  co_await Wait(val);
  if (!_particle) co_return;
  if (particles && _clicked)
    _particle->Play();
  else
    _particle->Stop();
}
