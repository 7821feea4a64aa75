#pragma once
// Numbered texts. GUI-free code asks for its messages and labels by number;
// the application fills the table from the language pack, tests from a small
// fixture. A number the table does not hold gives an empty text.

#include <map>
#include <memory>
#include <string>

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
