/*
 * Checks the XML wrapper by parsing short texts and querying them by path, from the document or
 * from a node already found, where anything absent reads as empty instead of failing.
 */
#include <gtest/gtest.h>

#include "platform/net/XmlDocument.h"

TEST(XmlDocument, PathQueriesAttributesAndTexts) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Parse(R"(<moreapps>
      <app id="one"><icon active="1">http://x/i.png</icon>
        <title><translation lang="en">Hello</translation><translation lang="es">Hola</translation></title></app>
      <app id="two"/>
    </moreapps>)"));
  auto apps = doc.Select("/moreapps/app");
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(apps[0].attribute("id"), "one");
  EXPECT_EQ(apps[0].child("icon").text(), "http://x/i.png");
  EXPECT_EQ(apps[0].child("icon").attribute("active"), "1");
  auto titles = apps[0].Select("title/translation");
  ASSERT_EQ(titles.size(), 2u);
  // Matches come in document order, so index 1 is the second translation.
  EXPECT_EQ(titles[1].attribute("lang"), "es");
  EXPECT_EQ(titles[1].text(), "Hola");
  // What is missing reads as empty, however deep the chain goes.
  EXPECT_TRUE(apps[1].child("icon").empty());
  EXPECT_EQ(apps[1].child("icon").child("x").text(), "");
  EXPECT_FALSE(apps[1].hasAttribute("imagesrc"));
  EXPECT_TRUE(doc.Select("///[").empty());
}

TEST(XmlDocument, MalformedTextIsRefusedWithAReason) {
  XmlDocument doc;
  std::string error;
  // The app element is never closed. After the refusal no partial tree may remain, so the query
  // finds nothing.
  EXPECT_FALSE(doc.Parse("<moreapps><app id='a'></moreapps>", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(doc.Select("/moreapps/app").empty());
}
