// Reads the package's [Content_Types].xml only as far as telling whether it is there and whether
// it is a well-formed Types part.
#pragma once

#include "xlsx/package_facts.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

ContentTypesFact readContentTypes(const ZipArchive& archive);

}  // namespace sheetgen::xlsx
