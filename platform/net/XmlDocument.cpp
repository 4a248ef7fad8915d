/*
 * Wraps pugixml so that callers see only XmlNode handles and standard strings. Each XmlNode
 * carries pugixml's internal node pointer, which Node turns back into a usable node for every
 * read.
 */
#include "platform/net/XmlDocument.h"

#include <pugixml.hpp>

namespace {
pugi::xml_node Node(void* node) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node)); }
std::string Str(std::string_view s) { return std::string(s); }
}  // namespace

struct XmlDocument::Impl {
  pugi::xml_document document;
};

std::string XmlNode::name() const { return empty() ? std::string() : Node(node_).name(); }
std::string XmlNode::text() const { return empty() ? std::string() : Node(node_).text().get(); }
bool XmlNode::hasAttribute(std::string_view name) const {
  return !empty() && Node(node_).attribute(Str(name).c_str());
}
std::string XmlNode::attribute(std::string_view name) const {
  return empty() ? std::string() : Node(node_).attribute(Str(name).c_str()).value();
}
XmlNode XmlNode::child(std::string_view name) const {
  if (empty()) return {};
  pugi::xml_node c = Node(node_).child(Str(name).c_str());
  return c ? XmlNode(c.internal_object()) : XmlNode();
}
std::vector<XmlNode> XmlNode::Select(std::string_view path) const {
  std::vector<XmlNode> nodes;
  if (empty()) return nodes;
  try {
    // Attributes selected by a path have no node() and are skipped; a malformed path throws, and
    // the handler turns that into an empty list.
    pugi::xpath_node_set set = Node(node_).select_nodes(Str(path).c_str());
    for (const pugi::xpath_node& n : set)
      if (n.node()) nodes.emplace_back(n.node().internal_object());
  } catch (const pugi::xpath_exception&) {
    nodes.clear();
  }
  return nodes;
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

bool XmlDocument::Parse(std::string_view text, std::string* error) {
  // pugixml parses its own copy, so the text need not outlive this call. The old tree is
  // destroyed, which invalidates XmlNodes taken from it.
  pugi::xml_parse_result result = impl_->document.load_buffer(text.data(), text.size());
  if (!result) {
    // Discards whatever was parsed before the error.
    impl_->document.reset();
    if (error) *error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
    return false;
  }
  return true;
}

// This is the document node above the top element, so its name is empty and child() finds the top
// element.
XmlNode XmlDocument::root() const { return XmlNode(impl_->document.internal_object()); }
