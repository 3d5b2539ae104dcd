#pragma once
// The question bank marks a column that has no value with the word "NA". The
// word is read here and nowhere else: "NA", an empty text and Null all read
// as the empty text, so no window compares with it.
#include "db/Database.h"

#include <string>

namespace quillor::bank {

// The word itself, for a query that leaves such rows out.
inline constexpr const char* kNotApplicable = "NA";

inline std::string applicableText(const platform::db::Value& v)
{
    if (v.isNull()) return {};
    std::string text = v.toString();
    return text == kNotApplicable ? std::string() : text;
}

} // namespace quillor::bank
