/*
 * Copies at most kCapacity characters of the text, dropping the rest.
 */
#include "model/var_name.h"

#include <algorithm>

VarName::VarName(std::string_view text) : length_(std::min(text.size(), kCapacity)) {
  std::copy_n(text.begin(), length_, chars_);
}
