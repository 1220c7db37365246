# Writes the page's service worker (sw.js) into PAGE from TEMPLATE: its cache is named after a
# hash of every file it caches, so any change to any of them is a new version.
#   cmake -DPAGE=folder -DTEMPLATE=sw.js.in "-DFILES=index.html;windsock.js;..." -P PageVersion.cmake
set(digests "")
set(quoted "")
foreach(name IN LISTS FILES)
  if(NOT EXISTS ${PAGE}/${name})
    message(FATAL_ERROR "the page's ${name} is missing from ${PAGE}")
  endif()
  file(SHA256 ${PAGE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 WINDSOCK_PAGE_VERSION)
list(JOIN quoted ", " WINDSOCK_PAGE_FILES)
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
