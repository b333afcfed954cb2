# Writes the AppStream metadata from its template, metainfo_in, to
# metainfo_out. Its screenshot is an address on the web: it is written only
# when ZOVOZI_SCREENSHOT_BASE_URL says where the folder holding this tree's
# docs/ is published, and stays a comment otherwise. Included by the
# install rules, and run alone (cmake -P) by the install test.
string(REGEX REPLACE "/+$" "" ZOVOZI_SCREENSHOT_BASE_URL "${ZOVOZI_SCREENSHOT_BASE_URL}")
if(ZOVOZI_SCREENSHOT_BASE_URL)
  set(ZOVOZI_SCREENSHOTS_OPEN "")
  set(ZOVOZI_SCREENSHOTS_CLOSE "")
else()
  set(ZOVOZI_SCREENSHOTS_OPEN "<!-- no screenshot: the build was given no ZOVOZI_SCREENSHOT_BASE_URL\n  ")
  set(ZOVOZI_SCREENSHOTS_CLOSE " -->")
endif()
configure_file("${metainfo_in}" "${metainfo_out}" @ONLY)
