/*
 * Draws keys from a fixed string, feeding the decoder only when its held bytes make no key.
 */
#include "console/key_source.h"

#include <algorithm>

std::optional<Key> ScriptedKeys::NextKey() {
  for (;;) {
    // Once everything is fed, a key that has only begun must stand as it is.
    const bool all_fed = fed_ == bytes_.size();
    if (const std::optional<Key> key = decoder_.Next(all_fed)) return key;
    if (all_fed) return std::nullopt;
    fed_ +=
        decoder_.Feed(std::string_view(bytes_).substr(fed_, std::min(decoder_.Room(), bytes_.size() - fed_)));
  }
}
