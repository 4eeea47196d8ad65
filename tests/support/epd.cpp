/*
 * Parses position files from the data folder, one position per line, with fields separated by
 * semicolons: the FEN first, then the leaf counts. A file that cannot be opened gives an empty
 * list.
 */
#include "support/epd.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::vector<EpdPosition> epd_load_perft() { return epd_load("perft.epd"); }

std::vector<EpdPosition> epd_load_perft960() { return epd_load("perft960.epd"); }

std::vector<EpdPosition> epd_load(const std::string& name) {
    std::vector<EpdPosition> out;
    std::ifstream in(std::string(BRENK_DATA_DIR) + "/" + name);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        EpdPosition p;
        std::stringstream fields(line);
        std::string field;
        bool first = true;
        while (std::getline(fields, field, ';')) {
            size_t a = field.find_first_not_of(' ');
            size_t z = field.find_last_not_of(' ');
            if (a == std::string::npos) continue;
            field = field.substr(a, z - a + 1);
            if (first) {
                p.fen = field;
                first = false;
            } else if (field[0] == 'D') {
                // A field "D3 8902" adds 8902. The depth number is not read, so the fields must
                // run from D1 upward without gaps for counts[d - 1] to hold.
                size_t space = field.find(' ');
                p.counts.push_back(std::strtoull(field.c_str() + space + 1, nullptr, 10));
            }
        }
        out.push_back(p);
    }
    return out;
}
