/*
 * Answers the links that a command line value may ask for, passing template and model names on to
 * the asset library and refusing the rest. Failures all leave through ValueReader::Fail, placed at
 * the value being set.
 */
#include "platform/data/CommandLineLinks.h"

#include "platform/data/AssetLibrary.h"
#include "platform/data/ValueReader.h"

namespace platform {

void CommandLineLinks::Reference(const ValueType&, const std::string&, const SlotPath&, const JsonPath& where) {
    ValueReader::Fail(where, "references to scene objects cannot be set from the command line");
}

void CommandLineLinks::Event(const std::string&, const std::string&, const EventArgument&, const SlotPath&,
                             const JsonPath& where) {
    ValueReader::Fail(where, "event lists cannot be wired from the command line");
}

const ObjectTemplate* CommandLineLinks::Template(const std::string& text, const JsonPath& where) {
    // templates_ may be null, so this test must come before the library is used.
    if (!templates_) ValueReader::Fail(where, "templates cannot be set here");
    std::string error;
    const ObjectTemplate* t = templates_->LoadTemplate(text, error);
    // The library reports failure by a null result and a reason, which is raised here again for
    // the command line value.
    if (!t) ValueReader::Fail(where, error);
    return t;
}

std::shared_ptr<const ModelMesh> CommandLineLinks::Model(const std::string& text, const JsonPath& where) {
    if (!templates_) ValueReader::Fail(where, "model files cannot be read here");
    std::string error;
    std::shared_ptr<const ModelMesh> mesh = templates_->LoadModelMesh(text, error);
    if (!mesh) ValueReader::Fail(where, error);
    return mesh;
}

}  // namespace platform
