// Content step "films": the intro film, the six tutorials of the Help menu, a preview of every
// river flown along its course, and the congratulation films of a career, written into the media
// directory as ZMBV films with PCM sound. The films are made side by side, a thread each.
#include <functional>
#include <thread>

#include "tools/data/art_title_scene.h"
#include "tools/data/data_set.h"
#include "tools/data/film_dawn.h"
#include "tools/data/film_previews.h"
#include "tools/data/film_tutorials.h"
#include "tools/data/palette_plan.h"
#include "tools/data/palette_writer.h"

using namespace film;

void AddFilmContent(DataSet& data) {
  const TBPalette game = FishingPalette();
  TBPalette title;
  const std::string& titleBytes = data.resource_entries["title2.pal"];
  if (!title.LoadFromBytes(std::span(reinterpret_cast<const uint8_t*>(titleBytes.data()), titleBytes.size()),
                           "title2.pal")) {
    data.Fail("Pondara.avi: no title palette \"title2.pal\"");
    return;
  }
  const Canvas dawn = title_scene::StillScene();
  std::vector<std::function<MadeFilm()>> jobs;
  jobs.push_back([&] { return MakeIntroFilm(dawn, title); });
  for (int t = 0; t < kTutorialCount; ++t) jobs.push_back([t, &game] { return MakeTutorialFilm(t, game); });
  for (const rivers::RiverDefinition& river : rivers::RiverDefinitions())
    jobs.push_back([&river, &game] { return MakePreviewFilm(river, game); });
  jobs.push_back([&] {
    return MakeCongratulationFilm("ANGLE1.AVI", "Congratulations!", "First place in the career", 3, dawn, title);
  });
  jobs.push_back([&] {
    return MakeCongratulationFilm("ANGLE2.AVI", "Well Fished!", "Second place in the career", 2, dawn, title);
  });
  jobs.push_back([&] {
    return MakeCongratulationFilm("ANGLE3.AVI", "Well Fished!", "Third place in the career", 1, dawn, title);
  });

  // A few films at a time, each on its own thread; the results keep the order of the list.
  std::vector<MadeFilm> made(jobs.size());
  const size_t parallel = std::max(2u, std::thread::hardware_concurrency() / 2);
  for (size_t first = 0; first < jobs.size(); first += parallel) {
    std::vector<std::thread> workers;
    for (size_t i = first; i < std::min(jobs.size(), first + parallel); ++i)
      workers.emplace_back([&, i] { made[i] = jobs[i](); });
    for (std::thread& w : workers) w.join();
  }
  for (MadeFilm& m : made) {
    if (!m.error.empty()) {
      data.Fail(m.name + ": " + m.error);
      return;
    }
    data.media_files[m.name] = std::move(m.bytes);
  }
  // The tutorials' palette, which the help menu realises around them.
  data.AddResource("cinepak.PAL", WriteRiffPalette(game));
}
