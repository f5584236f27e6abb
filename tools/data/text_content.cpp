// Content step "texts": every table of the text registry (tools/data/texts/*.txt) becomes a
// RES file in the resource volume.
#include "platform/files.h"
#include "tools/data/data_set.h"
#include "tools/data/res_writer.h"
#include "tools/data/text_registry.h"

// Takes each .txt file of the registry directory through reading, parsing and encoding, and files
// the bytes under the name its @table line gives, not under the source's own name. The first
// failure ends the step, while tables added before it stay in data.
void AddTextContent(DataSet& data) {
  const std::string directory = TextRegistryDirectory();
  if (!plat::DirectoryExists(directory)) {
    data.Fail(directory + ": the text registry is missing");
    return;
  }
  for (const std::string& name : plat::ListDirectory(directory)) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
    std::string source, error, bytes;
    TextTable table;
    if (!plat::ReadWholeFile(directory + "/" + name, source)) {
      data.Fail(directory + "/" + name + ": cannot be read");
      return;
    }
    // The order matters: table.Lines() is evaluated only after parsing has succeeded.
    if (!ParseTextTable(source, name, table, error) || !WriteResText(table.Lines(), bytes, error)) {
      data.Fail(error);
      return;
    }
    data.AddResource(table.file, std::move(bytes));
  }
}
