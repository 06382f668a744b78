{{%AUTOESCAPE context="HTML"}}
{{!-- A sheet of labels, row by row; an article's label carries its barcode. --}}
<table width="100%" cellspacing="6" cellpadding="6">
{{#FILA}}<tr>{{#ETICHETTA}}<td width="{{LARGHEZZA}}" align="center" valign="top" style="border: 1px dashed #bbbbbb">
<b>{{TITOLO}}</b>
{{#RIGA}}<br>{{TESTO}}{{/RIGA}}
{{#PREZZO}}<br><span style="font-size: 11pt; font-weight: bold">{{TESTO}}</span>{{/PREZZO}}
{{#BARRE}}<br><img src="img:barre{{NUMERO}}" width="{{LARGHEZZA}}" height="{{ALTEZZA}}">{{/BARRE}}
</td>{{/ETICHETTA}}</tr>{{/FILA}}
</table>
{{#NESSUN_DATO}}<p style="font-style: italic">Nessun dato</p>{{/NESSUN_DATO}}
