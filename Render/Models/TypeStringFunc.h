#pragma once
// The template functions of function templates ("/name(arguments)").
#include <string>
#include <vector>

namespace Render {

class TypeStringFunc {
public:
    // Whether `funcName` (case-sensitive) is a template function.
    static bool Has(const std::string& funcName);
    // Calls the function with text arguments (a missing argument counts as the empty text);
    // the empty text for any other name.
    static std::string Invoke(const std::string& funcName, const std::vector<std::string>& args);

    static std::string getDbValueByPagination(const std::string& dbPath, int page, int pageSize, int index);
    static std::string getRandomStringFromArray(const std::string& arrayText);
    static std::string cgImgVisible(int page, int pageSize, int index);
    static std::string cgLockTextVisible(int page, int pageSize, int index);
    static std::string gameLogText(int first, const std::string& order);
    static std::string languageGetCode(int i);
    static std::string languageGetDisplayName(int i);
    static std::string languageButtonVisible(int i);
};

}  // namespace Render
