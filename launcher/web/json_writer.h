#pragma once
// A JSON text written piece by piece, for the display records the page's script draws.
#include <string>
#include <string_view>

namespace web {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view text);
    JsonWriter& Bool(bool value);
    JsonWriter& Int(int value);
    JsonWriter& Null();
    const std::string& Text() const { return out_; }

private:
    void Separate();

    std::string out_;
    bool first_ = true;  // nothing written yet in the object or array that is open
};

}  // namespace web
