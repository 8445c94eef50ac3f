/*
 * Registers the fields of the notes for reflection; Section has a Reflect of its own because
 * sections is a list of such records.
 */
#include "game/flow/Readme.h"

#include "platform/reflect/TypeBuilder.h"

void Readme::Section::Reflect(platform::TypeBuilder<Section>& t) {
    t.Field("heading", &Section::heading)
        .Field("text", &Section::text)
        .Field("linkText", &Section::linkText)
        .Field("url", &Section::url);
}

void Readme::Reflect(platform::TypeBuilder<Readme>& t) {
    t.Field("icon", &Readme::icon)
        .Field("title", &Readme::title)
        .Field("sections", &Readme::sections)
        .Field("loadedLayout", &Readme::loadedLayout);
}
