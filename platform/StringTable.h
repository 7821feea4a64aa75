#pragma once
// Numbered texts. GUI-free code asks for its messages and labels by number;
// the application fills the table from the language pack, tests from a small
// fixture. A number the table does not hold gives an empty text.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CStringTable
{
public:
    virtual ~CStringTable() = default;
    virtual std::string Get(unsigned id) const = 0;
};

class CMapStringTable : public CStringTable
{
public:
    std::string Get(unsigned id) const override;
    void Set(unsigned id, std::string text) { m_texts[id] = std::move(text); }
    bool Has(unsigned id) const { return m_texts.count(id) != 0; }
    const std::map<unsigned, std::string>& Texts() const { return m_texts; }

    // Reads "id<TAB>text" lines (UTF-8; "\n", "\t" and "\\" escaped in the
    // text); blank lines and lines starting with '#' are skipped. Returns
    // false and names the line in `error` when a line is malformed.
    bool Parse(const std::string& content, std::string* error);

private:
    std::map<unsigned, std::string> m_texts;
};

// The table in use: set at start-up and on a language switch (main thread,
// before any worker starts). Null means every text is empty.
void SetStringTable(std::shared_ptr<const CStringTable> table);
std::shared_ptr<const CStringTable> GetStringTable();

// The text of `id` in the current table, empty when missing.
std::string LoadResString(unsigned id);
// The text of `id` with every "%1" in it replaced by `arg`.
std::string FormatResString(unsigned id, const std::string& arg);

// The number of a text that takes `Args` arguments, "%1" to "%<Args>": the
// messages of the readers, writers and file system, put together from such
// texts, read in the language of the table in use. Formatting one with
// another count of arguments does not compile.
template <int Args>
struct ResText
{
    unsigned id;
};

// `text` with every "%1" .. "%9" replaced by args[0] .. args[8] in one pass
// (an argument's own "%2" stays as it is); a placeholder beyond `count`
// stays in the text.
std::string FillPlaceholders(std::string_view text, const std::string_view* args,
                             std::size_t count);
// Whether `text` holds the placeholders "%1" to "%<count>", each at least
// once, and no other: a text a pack gives for a message must keep a place
// for every argument and ask for none the program does not supply.
bool HoldsPlaceholders(std::string_view text, int count);
// The text of `id` in the current table filled with `args`. A number the
// table does not hold gives the number and the arguments: a reason is
// never lost to a missing text.
std::string FormatResText(unsigned id, const std::string_view* args, std::size_t count);

// The text of `text` filled with the arguments, each a text already
// (numbers are formatted by the caller, as the message shows them).
template <int Args, class... Arg>
std::string ResMessage(ResText<Args> text, const Arg&... args)
{
    static_assert(sizeof...(Arg) == Args, "the text takes another count of arguments");
    const std::string_view list[] = {std::string_view(args)..., std::string_view()};
    return FormatResText(text.id, list, sizeof...(Arg));
}
