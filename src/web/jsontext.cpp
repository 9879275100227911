/*
 * Builds JSON by joining text: strings and member names are escaped here, while array elements and
 * member values go in as they are, so callers must pass those as finished JSON.
 */
#include "web/jsontext.h"

#include <cstdio>

std::string jsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string jsonArray(const std::vector<std::string> &values)
{
    std::string json = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        json += (i > 0 ? "," : "") + values[i];
    return json + "]";
}

std::string jsonObject(const std::vector<std::pair<std::string_view, std::string>> &members)
{
    std::string json = "{";
    for (std::size_t i = 0; i < members.size(); ++i)
        json += (i > 0 ? "," : "") + jsonString(members[i].first) + ":" + members[i].second;
    return json + "}";
}
