#ifndef QUENVALE_WEB_JSONTEXT_H
#define QUENVALE_WEB_JSONTEXT_H

#include <string>
#include <string_view>
#include <vector>

// Builds the JSON text that the page's script reads from the core: UTF-8
// text goes in as JSON strings, with the characters JSON needs escaped.
std::string jsonString(std::string_view text);

// A JSON array of the given JSON values.
std::string jsonArray(const std::vector<std::string> &values);

// A JSON object of the given names and JSON values, in that order.
std::string jsonObject(const std::vector<std::pair<std::string_view, std::string>> &members);

#endif
