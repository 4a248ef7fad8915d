#pragma once
// A slot of a skeleton instance: the colour (with alpha) it tints its attachment with and the
// attachment it shows now. Animations write both; game code may too.

#include <string_view>

#include "platform/skeleton/SkeletonData.h"

class Slot {
 public:
  explicit Slot(const SlotData& data);

  ::Color Color;

  const SlotData& Data() const { return *data_; }
  const std::string& Name() const { return data_->Name; }
  int BoneIndex() const { return data_->Bone; }

  // The attachment shown, or null.
  const SlotAttachment* Attachment() const;
  int AttachmentIndex() const { return attachment_; }
  // Shows the attachment of that name, or nothing for an empty name. An unknown name is logged
  // and changes nothing.
  bool SetAttachment(std::string_view name);
  // Shows the attachment at `index` of the slot's attachments; -1 (or any invalid index) shows nothing.
  void SetAttachmentIndex(int index);

  void SetToSetupPose();

 private:
  const SlotData* data_;
  int attachment_ = -1;
};
