#pragma once
#include <QByteArrayView>

// Whether bytes are one JSON object (RFC 8259, UTF-8, white space around it allowed) without building
// it: the stdio server checks each reply of image data before passing it on, and parsing a megabyte
// into objects only to throw them away costs more than the rest of the relay.
namespace JsonSyntax {
// Nesting deeper than this (the outer object is 1) counts as broken.
inline constexpr int maxDepth = 512;

bool isObject(QByteArrayView text);
}
