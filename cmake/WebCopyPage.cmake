# Copies one of the page's files (FROM) into the site (TO). A build with
# threads (THREADS) tells the loader that the page must be cross-origin
# isolated.
file(READ ${FROM} text)
if(THREADS AND FROM MATCHES "loader\\.js$")
  string(REPLACE "var needsIsolation = false;" "var needsIsolation = true;" text "${text}")
endif()
file(WRITE ${TO} "${text}")
