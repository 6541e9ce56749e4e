# cmake -DSITE=<site> -DSRC=<page sources> -P WriteServiceWorker.cmake
# Copies the page and the manifest and writes sw.js with the build's version: a hash of the files it caches.
configure_file("${SRC}/shell.html" "${SITE}/index.html" COPYONLY)
set(hashes "")
foreach(f index.html index.js index.wasm index.data)
  file(MD5 "${SITE}/${f}" h)
  string(APPEND hashes "${h}")
endforeach()
string(MD5 version "${hashes}")
string(SUBSTRING "${version}" 0 12 SK_WEB_VERSION)
configure_file("${SRC}/sw.js" "${SITE}/sw.js" @ONLY)
configure_file("${SRC}/manifest.webmanifest" "${SITE}/manifest.webmanifest" COPYONLY)
