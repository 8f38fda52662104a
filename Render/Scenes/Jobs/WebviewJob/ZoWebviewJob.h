#pragma once
// Opens a web address in the external browser with the app's utm_source and utm_medium set in its
// query. Only http and https addresses are opened.
#include <optional>
#include <string>
#include <vector>

#include "Render/Scenes/Jobs/ZoJob.h"

namespace Render {

class ZoWebviewJob : public ZoJob {
public:
    // Query parameters in first-seen order; names compare without regard to ASCII case, and the
    // values of one name stay together in order. A part without "=" has no name.
    class QueryParameters {
    public:
        struct Entry {
            std::optional<std::string> name;
            std::vector<std::string> values;
        };
        void Add(const std::optional<std::string>& name, std::string value);
        void Remove(const std::string& name);
        const std::vector<Entry>& Entries() const { return entries_; }
        // name=value pairs joined with "&", several values of a name joined with ","; names and
        // values percent-encoded.
        std::string ToString() const;

    private:
        std::vector<Entry> entries_;
    };

    void Execute(ZoScene* scene) override;

    // Adds the parameters of a query ("?" first or not) to `result`, names and values URL-decoded.
    static void ParseQueryString(const std::string& query, QueryParameters& result);
    // The address with utm_source and utm_medium replaced (any case) and added last; a fragment
    // stays at the end.
    static std::string WithUtm(const std::string& url, const std::string& source, const std::string& medium);
};

}  // namespace Render
