// Where the sections of a river join ("MAPS.RES"). The joins come with the rivers.
#pragma once

// Reads the joins (the settings load).
void LoadSectionJoins();
