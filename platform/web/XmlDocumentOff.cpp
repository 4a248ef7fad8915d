// XML is read only from network feeds, which the browser build does not load: without the XML
// library there, every document is empty and parsing says why.

#include "platform/net/XmlDocument.h"

struct XmlDocument::Impl {};

std::string XmlNode::name() const { return {}; }
std::string XmlNode::text() const { return {}; }
bool XmlNode::hasAttribute(std::string_view) const { return false; }
std::string XmlNode::attribute(std::string_view) const { return {}; }
XmlNode XmlNode::child(std::string_view) const { return {}; }
std::vector<XmlNode> XmlNode::Select(std::string_view) const { return {}; }

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

bool XmlDocument::Parse(std::string_view, std::string* error) {
  if (error) *error = "no XML reader in the browser build";
  return false;
}

XmlNode XmlDocument::root() const { return {}; }
