# Puts the page together into OUTPUT: page.html from SOURCE with its style,
# its script and the core's script (CORE, the WebAssembly inside it) written
# in where the page marks them, so that the page needs no other file.
file(READ ${SOURCE}/page.html page)
file(READ ${SOURCE}/page.css style)
file(READ ${SOURCE}/page.js script)
file(READ ${CORE} core)
foreach(part style script core)
    string(FIND "${${part}}" "</" closing)
    if(NOT closing EQUAL -1)
        message(FATAL_ERROR "The page's ${part} holds \"</\", which would end its element early")
    endif()
endforeach()
string(REPLACE "/*STYLE*/" "${style}" page "${page}")
string(REPLACE "/*CORE*/" "${core}" page "${page}")
string(REPLACE "/*SCRIPT*/" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
