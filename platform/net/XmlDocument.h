#pragma once
// An XML document read from text, with path queries ("/moreapps/app", "title/translation").
// Nodes are light handles into their document and stay valid while the document lives. A node
// that was not found is empty: its reads give empty texts, so a caller can chain them safely.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XmlNode {
 public:
  XmlNode() = default;
  explicit XmlNode(void* node) : node_(node) {}

  bool empty() const { return node_ == nullptr; }
  std::string name() const;
  // The node's own text (its first text or character-data child), or "".
  std::string text() const;
  bool hasAttribute(std::string_view name) const;
  std::string attribute(std::string_view name) const;
  // The first child element with this name (empty node when there is none).
  XmlNode child(std::string_view name) const;
  // The nodes a path query selects from here, in document order; an invalid query gives none.
  std::vector<XmlNode> Select(std::string_view path) const;

 private:
  void* node_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Replaces the content; false (with the reason in `error`) for text that is not well-formed XML.
  bool Parse(std::string_view text, std::string* error = nullptr);
  XmlNode root() const;
  std::vector<XmlNode> Select(std::string_view path) const { return root().Select(path); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
