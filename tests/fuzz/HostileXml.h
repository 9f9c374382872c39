#pragma once

// Documents that crashed or stalled the XML readers when the toolkit loaded them, built in
// code rather than stored: each is hundreds of kB to megabytes, in a few lines here.
#include <cstddef>
#include <string>

namespace HostileXml {

// Elements "a" nested between a format's opening and closing tags: freed by recursion,
// the tree of 150 000 overflowed the stack (of far fewer on a thread with a small stack).
inline std::string Nested(const std::string& open, const std::string& close, size_t levels = 150000) {
    std::string text = open;
    text.reserve(open.size() + levels * 7 + close.size());
    for (size_t i = 0; i < levels; ++i)
        text += "<a>";
    for (size_t i = 0; i < levels; ++i)
        text += "</a>";
    return text + close;
}

// That many empty elements "a" between a format's opening and closing tags: the nodes of
// a document that is all markup cost some forty times its bytes.
inline std::string Empty(const std::string& open, const std::string& close, size_t count) {
    std::string text = open;
    text.reserve(open.size() + count * 4 + close.size());
    for (size_t i = 0; i < count; ++i)
        text += "<a/>";
    return text + close;
}

// An element with that many attributes, "a0" to "a<count - 1>".
inline std::string Attributes(const std::string& name, size_t count) {
    std::string text = "<" + name;
    for (size_t i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return text + "/>";
}

// Text of that many lines "a", each line a piece the loader appended by copying all before.
inline std::string Lines(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += "a\n";
    return text;
}

// A document type whose one 300-byte entity an attribute refers to that many times.
inline std::string EntityExpansion(const std::string& root, size_t references) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE " + root + " [<!ENTITY big \"" +
                       std::string(300, 'A') + "\">]>\n<" + root + " datetime=\"";
    for (size_t i = 0; i < references; ++i)
        text += "&big;";
    return text + "\"/>";
}

} // namespace HostileXml
