#pragma once

#include "platform/data/ValueLinks.h"

namespace platform {

class AssetLibrary;

// Values given on the command line name no objects: references and event wiring are refused there;
// templates and model files come from the library, when there is one.
class CommandLineLinks final : public ValueLinks {
public:
    explicit CommandLineLinks(AssetLibrary* templates) : templates_(templates) {}

    void Reference(const ValueType& type, const std::string& text, const SlotPath& slot,
                   const JsonPath& where) override;
    void Event(const std::string& target, const std::string& method, const EventArgument& argument,
               const SlotPath& slot, const JsonPath& where) override;
    const ObjectTemplate* Template(const std::string& text, const JsonPath& where) override;
    std::shared_ptr<const ModelMesh> Model(const std::string& text, const JsonPath& where) override;
    void Replaced(const SlotPath&) override {}

private:
    AssetLibrary* templates_;
};

}  // namespace platform
