// The idle previews: "PREV%02d.AVI" for each river, a flight along the course of its first section
// with its name and its access points.
#pragma once

#include "tools/data/film_art.h"
#include "tools/data/river_definitions.h"

namespace film {

MadeFilm MakePreviewFilm(const rivers::RiverDefinition& river, const TBPalette& palette);

}  // namespace film
