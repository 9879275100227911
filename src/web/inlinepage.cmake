# Puts the page together from SOURCE, with the core's script (CORE, the
# WebAssembly inside it) and the icon (ICON, an SVG):
# - OUTPUT, the single file opened from the disk: page.html with its style,
#   its scripts and the icon written in where the page marks them, so that
#   it needs no other file;
# - the folder SITE, for a static host: the same page as index.html, which
#   also names its manifest and starts its service worker, with the
#   manifest, the worker and the manifest's icons beside it.
file(READ ${SOURCE}/page.html page)
file(READ ${SOURCE}/page.css style)
file(READ ${SOURCE}/romzip.js zip)
file(READ ${SOURCE}/page.js script)
file(READ ${SOURCE}/siteworker.js siteworker)
file(READ ${CORE} core)
foreach(part style zip script siteworker core)
    string(FIND "${${part}}" "</" closing)
    if(NOT closing EQUAL -1)
        message(FATAL_ERROR "The page's ${part} holds \"</\", which would end its element early")
    endif()
endforeach()

# The icon as a data: address, which the page's policy allows.
file(READ ${ICON} icon)
string(REGEX REPLACE "<\\?xml[^>]*>|<!--[^>]*-->" "" icon "${icon}")
string(REGEX REPLACE "[\n ]+" " " icon "${icon}")
string(STRIP "${icon}" icon)
foreach(pair "%:%25" "#:%23" "<:%3C" ">:%3E" "\":%22")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 character)
    list(GET pair 1 escaped)
    string(REPLACE "${character}" "${escaped}" icon "${icon}")
endforeach()

string(REPLACE "/*ICON*/" "${icon}" page "${page}")
string(REPLACE "/*STYLE*/" "${style}" page "${page}")
string(REPLACE "/*CORE*/" "${core}" page "${page}")
string(REPLACE "/*SCRIPT*/" "${zip}${script}" page "${page}")

set(single "${page}")
string(REPLACE "/*SITE_ICONS*/" "" single "${single}")
string(REPLACE "/*SITE_POLICY*/" "" single "${single}")
string(REPLACE "<!--SITE_HEAD-->\n" "" single "${single}")
string(REPLACE "<!--SITE_SCRIPT-->\n" "" single "${single}")
file(WRITE ${OUTPUT} "${single}")

set(site "${page}")
# The site's page may load its manifest, the manifest's icons and its worker
# from its own origin, and nothing else.
string(REPLACE "/*SITE_ICONS*/" " 'self'" site "${site}")
string(REPLACE "/*SITE_POLICY*/" "; manifest-src 'self'; worker-src 'self'" site "${site}")
string(REPLACE "<!--SITE_HEAD-->" "<link rel=\"manifest\" href=\"manifest.webmanifest\">" site "${site}")
string(REPLACE "<!--SITE_SCRIPT-->" "<script>${siteworker}</script>" site "${site}")
file(REMOVE_RECURSE ${SITE})
file(WRITE ${SITE}/index.html "${site}")
set(files ${SITE}/index.html)
foreach(file manifest.webmanifest icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
    file(COPY ${SOURCE}/${file} DESTINATION ${SITE})
    get_filename_component(name ${file} NAME)
    list(APPEND files ${SITE}/${name})
endforeach()
# The worker's cache is named after the site's files, so that a new build's
# worker is a new one, and fills a new cache.
set(hashes "")
foreach(file ${files})
    file(SHA256 ${file} hash)
    string(APPEND hashes "${hash}")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 16 build)
file(READ ${SOURCE}/serviceworker.js worker)
string(REPLACE "/*BUILD*/" "${build}" worker "${worker}")
file(WRITE ${SITE}/serviceworker.js "${worker}")
