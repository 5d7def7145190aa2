# Development values of the build settings. A release build passes its own
# with -D on the command line; every installation of one build must share the
# cipher's password and salt, or it cannot read what it stored earlier.
set(GAME_SERVER_HOST "localhost" CACHE STRING "Host name of the game server")
set(GAME_SERVER_PORT "3000" CACHE STRING "Port of the game server")
set(GAME_API_KEY_SALT "nq6hcekdnmdhgaxdmjzbwt" CACHE STRING "Salt of the request signature (22 lowercase letters and digits)")
set(GAME_CIPHER_PASSWORD "h2b1bzlozu5f1hw4uicjv" CACHE STRING "Password of the settings cipher (21 lowercase letters and digits)")
set(GAME_CIPHER_SALT "knnyvqsrrdxyq" CACHE STRING "Salt of the settings cipher (13 lowercase letters and digits)")
set(GAME_FEEDBACK_ADDRESS "feedback@example.com" CACHE STRING "Feedback e-mail address")
set(GAME_STORE_ID "com.example.staryard" CACHE STRING "Store identifier of the app")
set(GAME_WEBSITE "https://www.example.com" CACHE STRING "Web site of the game")
