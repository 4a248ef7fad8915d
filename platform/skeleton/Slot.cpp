/*
 * Keeps a slot's current colour and attachment index over its shared SlotData, starting from the
 * setup values. The slot stores only a pointer to that data, which must outlive it and stay in
 * place.
 */
#include "platform/skeleton/Slot.h"

#include "platform/base/Log.h"

Slot::Slot(const SlotData& data) : Color(data.SetupColor), data_(&data), attachment_(data.SetupAttachment) {}

const SlotAttachment* Slot::Attachment() const {
  if (attachment_ < 0 || attachment_ >= static_cast<int>(data_->Attachments.size())) return nullptr;
  return &data_->Attachments[static_cast<size_t>(attachment_)];
}

bool Slot::SetAttachment(std::string_view name) {
  if (name.empty()) {
    attachment_ = -1;
    return true;
  }
  const int index = data_->FindAttachment(name);
  if (index < 0) {
    Log::Error("Attachment not found in slot " + data_->Name + ": " + std::string(name));
    return false;
  }
  attachment_ = index;
  return true;
}

void Slot::SetAttachmentIndex(int index) {
  // Out-of-range indices are stored as -1, so AttachmentIndex reports the same "nothing shown"
  // value for them.
  attachment_ = index >= 0 && index < static_cast<int>(data_->Attachments.size()) ? index : -1;
}

void Slot::SetToSetupPose() {
  Color = data_->SetupColor;
  attachment_ = data_->SetupAttachment;
}
