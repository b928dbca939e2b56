/*
 * Reads the key-script table from JSON text into rows that a test can replay. The static read
 * drives a small recursive-descent parser, which holds one position in the text and only moves it
 * forward. The object and array templates deal with brackets and commas and hand each value to a
 * callback; the callback must consume exactly that value, or the comma or bracket after it is not
 * found. Failures leave as exceptions, so a caller gets all the rows or none.
 */
#ifndef TESTS_KEYSCRIPTTABLE_H
#define TESTS_KEYSCRIPTTABLE_H

// The shared table of key scripts (keyscripts.json) read without a toolkit: just enough JSON
// for its rows, so that the box's machine replays them wherever it runs, under node too.

#include "numedit/visibletext.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// All strings are UTF-8. The errors stand here without the quote marks, which the replaying test
// strips from the real messages before it compares them.
struct KeyScriptRow
{
    std::string name;
    std::vector<std::string> script;
    std::string text;
    std::string results;
    std::vector<std::string> errors;
};

class KeyScriptTable
{
public:
    // Throws std::runtime_error where the text is not the table's JSON.
    static std::vector<KeyScriptRow> read(std::string_view json)
    {
        KeyScriptTable parser(json);
        std::vector<KeyScriptRow> rows;
        parser.object([&](const std::string &key) {
            // The value of an unknown key still has to be consumed. A table without "rows" gives
            // an empty list, not an error.
            if (key != "rows")
                return parser.skipValue();
            parser.array([&] { rows.push_back(parser.row()); });
        });
        return rows;
    }

private:
    explicit KeyScriptTable(std::string_view json)
        : m_json(json)
    { }

    KeyScriptRow row()
    {
        KeyScriptRow row;
        object([&](const std::string &key) {
            if (key == "name")
                row.name = string();
            else if (key == "script")
                row.script = strings();
            else if (key == "text")
                row.text = string();
            else if (key == "results")
                row.results = string();
            else if (key == "errors")
                row.errors = strings();
            else
                skipValue();
        });
        return row;
    }

    std::vector<std::string> strings()
    {
        std::vector<std::string> values;
        array([&] { values.push_back(string()); });
        return values;
    }

    template<typename Member> void object(Member member)
    {
        expect('{');
        if (take('}'))
            return;
        do {
            const std::string key = string();
            expect(':');
            member(key);
        } while (take(','));
        expect('}');
    }

    template<typename Element> void array(Element element)
    {
        expect('[');
        if (take(']'))
            return;
        do
            element();
        while (take(','));
        expect(']');
    }

    void skipValue()
    {
        // The first character tells the kind of value. A number, true, false or null has no end
        // mark, so it runs up to the next comma or closing bracket, which is left for the caller.
        skipBlanks();
        if (peek() == '"')
            string();
        else if (peek() == '[')
            array([&] { skipValue(); });
        else if (peek() == '{')
            object([&](const std::string &) { skipValue(); });
        else
            while (m_at < m_json.size()
                   && std::string_view(",]}").find(peek()) == std::string::npos)
                ++m_at;
    }

    // A string in UTF-8, its escapes resolved.
    std::string string()
    {
        expect('"');
        std::string value;
        // Blanks inside the quotes belong to the value, so peek and next read them here, not take,
        // which would skip them. A missing end quote ends in peek's exception.
        while (peek() != '"') {
            const char character = next();
            if (character != '\\') {
                value += character;
                continue;
            }
            switch (const char escaped = next()) {
            case 'n':
                value += '\n';
                break;
            case 'r':
                value += '\r';
                break;
            case 't':
                value += '\t';
                break;
            case 'u':
                // Both halves of a pair must reach toUtf8 in one string, as neither half is a
                // character alone.
                value += toUtf8(escapedUnits());
                break;
            default:
                // An escaped quote, backslash or slash stands for itself.
                value += escaped;
            }
        }
        ++m_at;
        return value;
    }

    // A \u escape's UTF-16 units, both halves of a pair written as two escapes.
    std::u16string escapedUnits()
    {
        std::u16string units(1, hexUnit());
        if (units.front() >= 0xd800 && units.front() <= 0xdbff && m_json.substr(m_at, 2) == "\\u") {
            m_at += 2;
            units += hexUnit();
        }
        return units;
    }

    char16_t hexUnit()
    {
        const std::string digits(m_json.substr(m_at, 4));
        m_at += 4;
        return char16_t(std::stoul(digits, nullptr, 16));
    }

    void skipBlanks()
    {
        while (m_at < m_json.size()
               && std::string_view(" \t\r\n").find(m_json[m_at]) != std::string::npos)
            ++m_at;
    }
    char peek()
    {
        if (m_at >= m_json.size())
            throw std::runtime_error("the key-script table ends too soon");
        return m_json[m_at];
    }
    char next()
    {
        const char character = peek();
        ++m_at;
        return character;
    }
    bool take(char expected)
    {
        // The blanks stay skipped even when the character is absent, which costs nothing between
        // tokens.
        skipBlanks();
        if (m_at < m_json.size() && m_json[m_at] == expected) {
            ++m_at;
            return true;
        }
        return false;
    }
    void expect(char expected)
    {
        if (!take(expected))
            throw std::runtime_error(std::string("the key-script table lacks a '") + expected
                                     + "' at " + std::to_string(m_at));
    }

    // A view, not a copy: the JSON text must outlive the parser, while the rows own their strings.
    std::string_view m_json;
    std::size_t m_at = 0;
};

#endif // TESTS_KEYSCRIPTTABLE_H
