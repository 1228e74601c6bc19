# Wine-run test drivers come here.
