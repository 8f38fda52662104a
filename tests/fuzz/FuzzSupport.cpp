/*
 * Reads whole files for the fuzz targets, below a root directory fixed at build time.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <fstream>
#include <sstream>

namespace Fuzz {

std::string SourceFile(const std::string& relative) {
    std::ifstream in(std::string(KORV_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace Fuzz
