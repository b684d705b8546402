#include "JsonObjectText.h"

#include <nlohmann/json.hpp>

namespace quenza {

JsonObjectText::Verdict JsonObjectText::check(const QByteArray &utf8)
{
    const char *begin = utf8.constData();
    const char *end = begin + utf8.size();
    if (!nlohmann::json::accept(begin, end))
        return Verdict::NotJson;
    // Valid JSON whose first significant character opens an object is an object.
    const char *p = begin;
    if (end - p >= 3 && std::string_view(p, 3) == "\xEF\xBB\xBF")
        p += 3;
    while (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
        ++p;
    return p != end && *p == '{' ? Verdict::Object : Verdict::NotObject;
}

} // namespace quenza
