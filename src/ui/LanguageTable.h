// Language tables as content writes them: a file in content/languages/ holding one JSON object
// of key to text ({"Continue": "Weiter", ...}), or a list of {"key", "value"} items written in
// place. A key entered twice in one table is refused, naming the key (and, in a file, its line).
#pragma once

#include <string>
#include <vector>

#include "platform/ReadError.h"
#include "platform/Registry.h"
#include "ui/Language.h"

namespace sl {

// Parses a table file's text (`file` names it in the fault); false with the fault, for example
// "languages/German.json: line 12, column 3: key "Play" is entered twice".
bool readLanguageTable(const std::string& text, const std::string& file,
                       std::vector<LanguageItem>& out, ReadError& error);

// The field reader of Language.languageItems: a table file's content path, or the items.
template <>
struct FieldCodec<std::vector<LanguageItem>> {
    static constexpr FieldKind kind = FieldKind::List;
    static bool load(std::vector<LanguageItem>& v, const Json& j, LoadContext& ctx);
    static void visitRefs(std::vector<LanguageItem>&, const Registry&,
                          const std::function<void(RefBase&)>&) {}
};

}  // namespace sl
